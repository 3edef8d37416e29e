// The setup screen's "Our tasks": a row on the match card (the button that opens the panel,
// with the number of tasks, and the "Mix in our tasks" switch) and the panel itself: the tasks
// to type, edit and remove, and a file field to export them or the chosen board, or to import
// either.
#pragma once

class GameSettings;
class HouseTasksPanel;
class Transform;

class HouseTasksDialog {
  public:
    static constexpr const char* OPEN = "OurTasks";
    static constexpr const char* MIX = "MixInOurTasks";
    static constexpr const char* PANEL = "OurTasksPanel";
    static constexpr const char* LIST = "TaskList";
    static constexpr const char* ADD = "AddTask";
    static constexpr const char* PATH = "FilePath";
    static constexpr const char* IMPORT = "Import";
    static constexpr const char* EXPORT_TASKS = "ExportTasks";
    static constexpr const char* EXPORT_BOARD = "ExportBoard";
    static constexpr float ROW_HEIGHT = 104;

    // The row y canvas units below the card's top, and the panel over the whole of `screen`.
    static HouseTasksPanel* Build(Transform& screen, Transform& card, float y,
                                  GameSettings& settings);
};
