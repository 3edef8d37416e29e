// The app's options: named on/off switches ("audio_muted", "game_rated"), then named levels
// (volumes), then named words (the language picked), in memory and as the options file's record.
// Reading checks every entry; a file that is not such a table reads as none. Keys are never
// removed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class OptionsTable {
  public:
    static constexpr const char* RECORD_TYPE = "Options";
    // The values of the file, bumped with every change to them: 1: the switches; 2: then the
    // levels; 3: then the words. Format 1 files state none: 1 or 2 by what they hold.
    static constexpr uint16_t LAYOUT = 3;
    // Far more entries than the game has; a file with more is not ours.
    static constexpr size_t MAX_ENTRIES = 256;

    std::map<std::string, bool> switches;
    std::map<std::string, float> levels; // finite values only
    std::map<std::string, std::string> words;

    bool Get(const std::string& key, bool defaultValue) const;
    float GetLevel(const std::string& key, float defaultValue) const;
    std::string GetWord(const std::string& key, const std::string& defaultValue = {}) const;
    // True when the table changed; a level that is not a finite number is refused.
    bool Set(const std::string& key, bool value);
    bool SetLevel(const std::string& key, float value);
    bool SetWord(const std::string& key, const std::string& value);

    std::vector<uint8_t> ToBytes() const;
    // None, with the reason, for bytes that are not an options record; newer, when given, tells
    // a file from a newer version of the game (to be kept as it is). Levels that are not finite
    // numbers are left out.
    static std::optional<OptionsTable>
    FromBytes(std::vector<uint8_t> bytes, std::string* error = nullptr, bool* newer = nullptr);
    static bool IsNewerFile(const std::string& path);

    bool operator==(const OptionsTable&) const = default;
};
