// The group's own tasks ("Our tasks"), typed on the setup screen, any language, up to 200
// characters each. Kept in the data folder as an atomic record beside the options; exported
// and imported as a small XML file: <tasks><task>...</task></tasks>.
#pragma once

#include "platform/core/Bounds.h"

#include <string>
#include <string_view>
#include <vector>

class HouseTasks {
  public:
    static constexpr const char* FILE_NAME = "/HouseTasks.dat";
    static constexpr const char* RECORD_TYPE = "HouseTasks";
    // The values of the file, bumped with every change to them: 1: the tasks' texts.
    static constexpr uint16_t LAYOUT = 1;
    static constexpr const char* MIX_KEY = "mix_house_tasks";    // the options' switch
    static constexpr size_t TEXT_LIMIT = Bounds::MAX_TASK_CHARS; // code points
    static constexpr size_t MOST_TASKS = 10000;                  // a file with more is not ours

    std::vector<std::string> tasks;

    // <data folder>/HouseTasks.dat
    static std::string Path();
    // The list in the file; empty without one. A damaged file gives an empty list with a
    // warning line (and in warning), and is kept aside as ".damaged" so nothing is lost. A file
    // from a newer version of the game gives an empty list with a warning too, sets newer and
    // stays where it is, untouched.
    static HouseTasks Load(const std::string& path, std::string* warning = nullptr,
                           bool* newer = nullptr);
    // Atomically; false with the reason when it can't be written, or when a newer version of
    // the game wrote the file there (which is kept).
    bool Save(const std::string& path, std::string* error = nullptr) const;

    // The text as a task: valid UTF-8, blanks and line breaks at the ends gone, inner line
    // breaks as blanks, cut to the limit.
    static std::string Clean(std::string_view text);
    // The same, not cut to the limit.
    static std::string Tidied(std::string_view text);

    // The export file's text.
    std::string ToXml() const;
    // The tasks of an export file, or why it is none ("line N: rule").
    static bool FromXml(std::string_view xml, HouseTasks& out, std::string& problem);
};
