// The languages the dictionary speaks, as the scene stores them (a 32-bit value).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class Language : int32_t {
    AutoDetect = 0, // take the device's language
    Polish = 1,
    English = 2, // also every language that is not one of the other two
    Russian = 3,
};

// The dictionary's element name of a language; AutoDetect has none (empty).
inline std::string_view LanguageName(Language language)
{
    switch (language) {
    case Language::Polish:
        return "Polish";
    case Language::English:
        return "English";
    case Language::Russian:
        return "Russian";
    default:
        return {};
    }
}

// What a loaded language element reports: Polish and Russian by name, English for the rest.
inline Language LanguageFromName(std::string_view name)
{
    if (name == "Polish") return Language::Polish;
    if (name == "Russian") return Language::Russian;
    return Language::English;
}
