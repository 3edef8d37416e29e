// The "Our tasks" panel of the setup screen: the group's own tasks as rows to type, edit and
// remove, written to the data folder as they change; and the "Mix in our tasks" switch, kept
// with the options.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "services/GameContext.h"
#include "setup/HouseTasks.h"

#include <string>
#include <vector>

class Button;
class InputField;
class Text;

class HouseTasksPanel final : public Component {
  public:
    static constexpr const char* DAMAGED_KEY = "OurTasksDamaged";
    static constexpr const char* NEWER_KEY = "OurTasksFromNewerGame"; // the file is kept
    static constexpr float WARNING_SECONDS = 4;

    // ---- scene wiring
    Prefab rowTemplate;          // an InputField child "Text" and a Button child "Remove"
    Ref<GameObject> listContent; // rows become its children
    Ref<Button> mixSwitch;
    Ref<Text> countText; // how many tasks there are, on the button that opens the panel
    Color onColor = Color::white();
    Color offColor = Color::gray();
    Color onTextColor = Color::white();
    Color offTextColor = Color::black();
    GameContext context; // the app's dialogs, handed in by the screen

    // The tasks as the rows hold them (empty rows left out).
    HouseTasks Tasks() const;
    // A new empty row at the end, ready to type.
    InputField* AddTask();
    void RemoveTask(GameObject& row);
    // Writes the rows to the data folder; false (and a log line) when that fails.
    bool Save();
    // Reads the file into the rows again (after an import).
    void Reload();

    void SetMix(bool on);
    bool mixing() const;

  private:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    InputField* AddRow(const std::string& text);
    void ShowCount();
    void ShowMix();

    std::vector<Ref<InputField>> rows;
    bool changed = false;
};
