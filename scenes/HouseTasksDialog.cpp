/*
 * Builds two buttons on the match card and, over the whole screen, a hidden panel for editing,
 * importing and exporting the tasks. One HouseTasksPanel sits on the opening button and is handed
 * the list, row template, counter and switch as they are made; listeners then call its AddTask,
 * Save and Reload. The file buttons pass the typed path to FileExchange and report the result in
 * the overseer's popup. Listeners hold Refs and test them before use. Several HouseTasksDialog
 * constants are at once an object's name and its phrase key, so changing one changes both.
 */
#include "scenes/HouseTasksDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FitInParent.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/FileExchange.h"
#include "scenes/FingerSpacing.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupArt.h"
#include "scenes/SetupStyle.h"
#include "scenes/VerticalListLayout.h"
#include "services/Lang.h"
#include "services/Overseer.h"
#include "services/TranslatedText.h"
#include "setup/GameSettings.h"
#include "setup/HouseTasks.h"
#include "setup/HouseTasksPanel.h"

namespace {
constexpr float NOTICE_SECONDS = 5;

// The button is made with an empty caption and a TranslatedText on its label supplies the words.
// Best fit lets a long translation shrink to half the size asked for, so 36 may go down to 18.
Button* Captioned(Transform& parent, const char* name, const UiPlacement& at, const char* phrase,
                  Color color, int fontSize)
{
    Button* b = UiBuilder::CreateButton(&parent, name, at, "", color, fontSize);
    if (Text* label = b->GetComponentInChildren<Text>()) {
        label->gameObject().AddComponent<TranslatedText>(phrase);
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = fontSize / 2;
        label->resizeTextMaxSize = fontSize;
    }
    return b;
}

// What came of an import or export: the phrase, then the file's own words.
void Tell(const GameContext& context, const FileExchange::Result& result, const char* doneKey)
{
    // Without an overseer there is nowhere to show a notice, so the result is dropped silently;
    // the import or export itself has already been done.
    if (!context.overseer) return;
    const std::string key = result.ok ? doneKey : "FileProblem";
    // The words are put together inside the lambda, which keeps its own copies of the key and
    // message because `result` belongs to the caller. With no dictionary the bare key stands in
    // for the phrase.
    context.overseer->ShowComposedPopup(
        [lang = context.lang, key, said = result.message] {
            return (lang ? lang->getString(key) : key) + " " + said;
        },
        NOTICE_SECONDS);
}

// Makes one row with no parent; it is given to the panel as the builder of its row template. The
// row is 104 - 12 = 92 units high, a little less than ROW_HEIGHT.
GameObject* BuildTaskRow()
{
    Engine::BuildScope scope;
    Image* row = UiBuilder::CreatePanel(
        nullptr, "TaskRow",
        UiPlacement::At({0.5f, 1}, {0, 0}, {1000, HouseTasksDialog::ROW_HEIGHT - 12}),
        SetupStyle::ROW, false);
    InputField* text = UiBuilder::CreateInputField(&row->transform(), "Text",
                                                   {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, "", 34);
    RectTransform::Of(text->gameObject())->SetOffsetMin({16, 8});
    // The right inset of 104 keeps typed text clear of the Remove button: its middle is 50 from
    // the edge and it is 76 wide, so it reaches 50 + 38 = 88 inwards.
    RectTransform::Of(text->gameObject())->SetOffsetMax({-104, -8});
    if (text->placeholder)
        if (auto* hint = text->placeholder->GetComponent<Text>())
            hint->gameObject().AddComponent<TranslatedText>(
                "OurTasksHint", PhraseArgs{{"count", HouseTasks::TEXT_LIMIT}});
    SetupArt::IconButton(row->transform(), "Remove", UiPlacement::At({1, 0.5f}, {-50, 0}, {76, 76}),
                         SetupArt::CrossIcon(), SetupStyle::REMOVE);
    return &row->gameObject();
}

// Fills the bottom of the card: three buttons from 40 to 136 units above its lower edge, and the
// path field from 150 to 234. The Add button starts above that, at 256, so a change of height here
// has to be carried upwards.
void BuildFileRow(Transform& card, GameSettings& settings, HouseTasksPanel& panel)
{
    InputField* path = UiBuilder::CreateInputField(
        &card, HouseTasksDialog::PATH, {{0, 0}, {1, 0}, {0, 150}, {-64, 84}, {0.5f, 0}}, "", 32);
    path->characterLimit = 1024;
    if (path->placeholder)
        if (auto* hint = path->placeholder->GetComponent<Text>())
            hint->gameObject().AddComponent<TranslatedText>("FilePathHint");
    Ref<InputField> typed = path;
    Ref<GameSettings> setup = &settings;
    Ref<HouseTasksPanel> tasks = &panel;
    const char* names[] = {HouseTasksDialog::IMPORT, HouseTasksDialog::EXPORT_TASKS,
                           HouseTasksDialog::EXPORT_BOARD};
    // The index ties a button's name, place and action together: 0 imports, 1 exports the tasks, 2
    // exports the board. Reordering `names` without changing the listener would swap what the
    // buttons do.
    for (int i = 0; i < 3; ++i) {
        // Each button takes a third of the card less 24 units. On the 1160 wide card that is about
        // 387 - 24 = 363, with gaps of 24 between buttons and 12 at the card's edges.
        UiPlacement at{{i / 3.0f, 0}, {(i + 1) / 3.0f, 0}, {0, 40}, {-24, 96}, {0.5f, 0}};
        Button* b = Captioned(card, names[i], at, names[i],
                              i == 0 ? SetupStyle::ACCENT : SetupStyle::SECONDARY, 36);
        // The context is copied into the listener, so only the field, the settings and the panel
        // have to be tested when the press comes. The path is read at that moment, not when the
        // button is built.
        b->onClick.AddPersistentListener([i, typed, setup, tasks, context = settings.context] {
            const std::string where = typed ? typed->text() : std::string();
            if (i == 1) return Tell(context, FileExchange::ExportTasks(where), "Exported");
            if (i == 2)
                return Tell(context,
                            FileExchange::ExportBoard(setup ? setup->selectedMapName() : "", where),
                            "Exported");
            FileExchange::Result result = FileExchange::Import(where);
            Tell(context, result, "Imported");
            // A failed import has been reported by now and leaves both the scene and the task list
            // as they are.
            if (!result.ok) return;
            // The screen is built again to offer the new board; the task list reads the file.
            if (result.boardAdded)
                SceneManager::LoadScene(GameScenes::CUSTOMIZE_GAME);
            else if (tasks)
                tasks->Reload();
        });
    }
}
} // namespace

// Makes the controller first, because the close, add and file listeners all refer to it, and
// switches the panel off last, when everything in it is in place. The returned controller lives on
// the opening button, not under the panel.
HouseTasksPanel* HouseTasksDialog::Build(Transform& screen, Transform& card, float y,
                                         GameSettings& settings)
{
    // On the match card: the button that opens the panel, with the count; it carries the
    // panel's controller, which stays on while the panel is closed.
    UiPlacement left{{0, 1}, {0.5f, 1}, {16, -y}, {-48, 96}, {0.5f, 1}};
    Button* open = Captioned(card, OPEN, left, OPEN, SetupStyle::SECONDARY, 36);
    auto* panel = open->gameObject().AddComponent<HouseTasksPanel>();
    panel->context = settings.context;

    // The panel: a card over a backdrop that catches stray presses.
    Image* backdrop =
        UiBuilder::CreateImage(&screen, PANEL, UiPlacement::Stretch(), SetupStyle::BACKDROP);
    Image* sheet = UiBuilder::CreatePanel(&backdrop->transform(), "Card",
                                          UiPlacement::At({0.5f, 0.5f}, {0, 0}, {1160, 980}),
                                          SetupStyle::CARD);
    sheet->gameObject().AddComponent<FitInParent>()->reservedTop = SceneControls::BAND;
    Transform& inside = sheet->transform();
    Text* title =
        UiBuilder::CreateText(&inside, "Title", {{0, 1}, {1, 1}, {0, -24}, {-240, 80}, {0.5f, 1}},
                              "", 56, SetupStyle::INK);
    title->fontStyle = FontStyle::Bold;
    title->gameObject().AddComponent<TranslatedText>(OPEN);
    Button* close =
        SetupArt::IconButton(inside, "Close", UiPlacement::At({1, 1}, {-60, -60}, {84, 84}),
                             SetupArt::CrossIcon(), SetupStyle::REMOVE);
    // Saving comes before hiding, and it is tied to this button, which is also the Dialog's
    // backButton. Another way of closing the panel would have to call Save itself.
    close->onClick.AddPersistentListener(
        [p = Ref<GameObject>(&backdrop->gameObject()), tasks = Ref<HouseTasksPanel>(panel)] {
            if (tasks) tasks->Save();
            if (p) p->SetActive(false);
        });

    ScrollRect* list = UiBuilder::CreateScrollView(&inside, LIST, UiPlacement::Stretch(),
                                                   {0.55f, 0.36f, 0.92f, 0.08f});
    // The list is stretched over the card and then inset: 370 from the bottom clears the Add
    // button, which ends at 256 + 96 = 352, and 120 from the top clears the title. On a 980 high
    // card 490 units are left for the list.
    list->gameObject().GetComponent<RectTransform>()->SetOffsetMin({40, 370});
    list->gameObject().GetComponent<RectTransform>()->SetOffsetMax({-40, -120});
    list->content->gameObject().AddComponent<VerticalListLayout>();
    panel->listContent = &list->content->gameObject();
    // The template holds the function that builds a row, so no row is made here.
    panel->rowTemplate = Prefab("TaskRow", BuildTaskRow);

    Button* add = Captioned(inside, ADD, {{0.5f, 0}, {0.5f, 0}, {0, 256}, {520, 96}, {0.5f, 0}},
                            ADD, SetupStyle::SECONDARY, 42);
    add->onClick.AddPersistentListener([p = Ref<HouseTasksPanel>(panel)] {
        if (p) p->AddTask();
    });
    BuildFileRow(inside, settings, *panel);
    // Fingers need the rows under the list further apart.
    auto* spacing = inside.gameObject().AddComponent<FingerSpacing>();
    // Looks up children of the card by name and uses the result untested, so the Add button and
    // the file row must have been built before this point, under these very names.
    auto rect = [&](const char* name) {
        return RectTransform::Of(inside.Find(name)->gameObject());
    };
    // Rows are given from the bottom up: file buttons, path, Add button. The list is then named as
    // what lies above them.
    spacing->AddRow({rect(IMPORT), rect(EXPORT_TASKS), rect(EXPORT_BOARD)});
    spacing->AddRow({rect(PATH)});
    spacing->AddRow({rect(ADD)});
    spacing->SetAbove(*RectTransform::Of(list->gameObject()));

    // The count on the open button, beside its caption, and the switch beside the button.
    if (Text* caption = open->GetComponentInChildren<Text>()) {
        // The caption is looked up before the badge brings a second Text under the same button.
        // Its right edge moves in to 80 and its top stays: the badge's middle is 40 from the edge
        // and it is 60 wide, so it reaches 70 and leaves a gap of 10.
        const Vector2 edge = caption->rectTransform().offsetMax();
        caption->rectTransform().SetOffsetMax({-80, edge.y});
    }
    Image* badge =
        UiBuilder::CreateImage(&open->transform(), "Count",
                               UiPlacement::At({1, 0.5f}, {-40, 0}, {60, 60}), Color::white());
    badge->sprite = ShapeSprites::Circle();
    // Lets a press on the badge go through to the button beneath it.
    badge->raycastTarget = false;
    panel->countText = UiBuilder::CreateText(&badge->transform(), "Text", UiPlacement::Stretch(),
                                             "0", 36, SetupStyle::SECONDARY);
    panel->countText->fontStyle = FontStyle::Bold;
    open->onClick.AddPersistentListener([p = Ref<GameObject>(&backdrop->gameObject())] {
        if (p) p->SetActive(true);
    });
    // Mirrors `left`: each button is half the card less 48 units, moved 16 towards the middle.
    // That leaves 40 at the card's edges and 16 between the two buttons.
    UiPlacement right{{0.5f, 1}, {1, 1}, {-16, -y}, {-48, 96}, {0.5f, 1}};
    Button* mix = Captioned(card, MIX, right, MIX, SetupStyle::CHOICE_OFF, 36);
    // The switch is built in its off colour; the controller is given both colours and the switch
    // itself, and no listener is added to it here.
    panel->mixSwitch = mix;
    panel->onColor = SetupStyle::CHOICE_ON;
    panel->offColor = SetupStyle::CHOICE_OFF;
    panel->offTextColor = SetupStyle::INK;

    backdrop->gameObject().AddComponent<Dialog>()->backButton = close;
    backdrop->gameObject().SetActive(false);
    return panel;
}
