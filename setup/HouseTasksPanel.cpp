/*
 * Shows the stored tasks as editable rows and writes them back. The rows are the working copy:
 * Reload fills them from the file, and Tasks gathers them again for saving and counting. Typing
 * just sets the changed flag; the end of an edit or a removal saves, and OnDisable and OnDestroy
 * save what is still marked. The mix switch takes another path, through the overseer's options,
 * and never touches the task file.
 */
#include "setup/HouseTasksPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/Overseer.h"

#include <algorithm>

void HouseTasksPanel::Start()
{
    Reload();
    ShowMix();
    if (mixSwitch)
        mixSwitch->onClick.AddPersistentListener([self = Ref<HouseTasksPanel>(this)] {
            if (HouseTasksPanel* panel = self.get()) panel->SetMix(!panel->mixing());
        });
}

// Replaces the rows with the file's content, so edits not yet saved are lost. After a damaged or
// newer file there are no rows and changed is false, so closing the panel writes nothing by
// itself.
void HouseTasksPanel::Reload()
{
    for (const Ref<InputField>& row : rows)
        if (row) Object::Destroy(&row->gameObject());
    rows.clear();
    std::string warning;
    bool newer = false;
    HouseTasks stored = HouseTasks::Load(HouseTasks::Path(), &warning, &newer);
    if (!warning.empty() && context.overseer)
        context.overseer->ShowPhrasePopup(context.lang, newer ? NEWER_KEY : DAMAGED_KEY, {},
                                          WARNING_SECONDS);
    for (const std::string& task : stored.tasks)
        AddRow(task);
    changed = false;
    ShowCount();
}

// Rows reading "Dance", "  " and "Sing " give two tasks, "Dance" and "Sing"; the blank row stays
// on screen but is neither saved nor counted.
HouseTasks HouseTasksPanel::Tasks() const
{
    HouseTasks list;
    for (const Ref<InputField>& row : rows) {
        if (!row) continue;
        std::string task = HouseTasks::Clean(row->text());
        if (!task.empty()) list.tasks.push_back(std::move(task));
    }
    return list;
}

InputField* HouseTasksPanel::AddTask()
{
    // Counts rows, blank ones included, not tasks.
    if (rows.size() >= HouseTasks::MOST_TASKS) return nullptr; // the file holds no more
    // As a new player's row: the task is typed next, Space and Enter included.
    InputField* field = AddRow("");
    if (field) FocusNavigator::GiveKeyboard(*field);
    return field;
}

InputField* HouseTasksPanel::AddRow(const std::string& text)
{
    GameObject* row = listContent ? Instantiate(rowTemplate, &listContent->transform()) : nullptr;
    Transform* entry = row ? row->transform().Find("Text") : nullptr;
    InputField* field = entry ? entry->gameObject().GetComponent<InputField>() : nullptr;
    if (!field) return nullptr;
    field->characterLimit = static_cast<int>(HouseTasks::TEXT_LIMIT);
    // Set without notifying and before the listeners exist, so filling rows from the file doesn't
    // mark the panel as changed.
    field->SetTextWithoutNotify(text);
    // The listeners hold a Ref and do nothing once the panel is gone.
    Ref<HouseTasksPanel> self = this;
    field->onValueChanged.AddPersistentListener([self](const std::string&) {
        if (HouseTasksPanel* panel = self.get()) panel->changed = true;
    });
    field->onEndEdit.AddPersistentListener([self](const std::string&) {
        if (HouseTasksPanel* panel = self.get()) panel->Save();
    });
    if (Transform* remove = row->transform().Find("Remove"))
        if (Button* button = remove->gameObject().GetComponent<Button>())
            button->onClick.AddPersistentListener([self, r = Ref<GameObject>(row)] {
                if (HouseTasksPanel* panel = self.get(); panel && r) panel->RemoveTask(*r);
            });
    rows.emplace_back(field);
    ShowCount();
    return field;
}

void HouseTasksPanel::RemoveTask(GameObject& row)
{
    // Erased before the row is switched off, so a Save from here on no longer finds the task. The
    // field is a direct child of its row, hence the look at its parent.
    std::erase_if(rows, [&row](const Ref<InputField>& r) {
        return !r || &r->transform().parent()->gameObject() == &row;
    });
    row.SetActive(false);
    Object::Destroy(&row);
    changed = true;
    Save();
}

bool HouseTasksPanel::Save()
{
    std::string error;
    const HouseTasks list = Tasks();
    ShowCount();
    // An empty list is written too, or the last removed task would come back. After a failure
    // changed keeps its value, so a marked edit is tried again when the panel closes.
    if (!list.Save(HouseTasks::Path(), &error)) {
        Log::Error("Our tasks can't be saved to " + HouseTasks::Path() + ": " + error);
        return false;
    }
    changed = false;
    return true;
}

void HouseTasksPanel::OnDisable()
{
    // Catches an edit whose onEndEdit hasn't come yet.
    if (changed) Save();
}

void HouseTasksPanel::OnDestroy()
{
    if (changed) Save();
}

void HouseTasksPanel::SetMix(bool on)
{
    if (context.overseer) context.overseer->ChangeOption(HouseTasks::MIX_KEY, on);
    // Reads the option back instead of trusting the argument: without an overseer the switch stays
    // off.
    ShowMix();
}

bool HouseTasksPanel::mixing() const
{
    return context.overseer && context.overseer->Option(HouseTasks::MIX_KEY, false);
}

void HouseTasksPanel::ShowCount()
{
    // Runs when rows are added, loaded or saved, not at each key, so the number follows once an
    // edit ends.
    if (Text* count = countText.get()) count->text = std::to_string(Tasks().tasks.size());
}

void HouseTasksPanel::ShowMix()
{
    Button* button = mixSwitch.get();
    if (!button) return;
    if (auto* face = button->GetComponent<Image>()) face->color = mixing() ? onColor : offColor;
    if (Text* label = button->GetComponentInChildren<Text>())
        label->color = mixing() ? onTextColor : offTextColor;
}
