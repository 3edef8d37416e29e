// The language of the device's user interface, as the English name the dictionary uses.
#pragma once

#include <string>
#include <string_view>

class DeviceLanguage {
  public:
    static constexpr const char* UNKNOWN = "Unknown";

    // The override when one is set, otherwise the device's first preferred language:
    // "Polish", "Russian", "French", ... or "Unknown" for a language the table does not know.
    static std::string Name();
    // The device's first preferred locale as SDL gives it ("pl_PL"); empty when it has none.
    static std::string Locale();
    // "pl", "pl_PL.UTF-8", "pt-BR", "zh_TW" -> "Polish", "Polish", "Portuguese",
    // "ChineseTraditional".
    static std::string NameForLocale(std::string_view locale);
    // A language a person typed, as the table writes it: "polish" or "pl" -> "Polish"; empty if
    // it names no language of the table.
    static std::string Canonical(std::string_view nameOrLocale);

    // Pretends the device is set to this language (an English name); empty goes back to the device.
    static void SetOverride(std::string name) { overrideName = std::move(name); }
    static const std::string& override() { return overrideName; }

  private:
    static inline std::string overrideName;
};
