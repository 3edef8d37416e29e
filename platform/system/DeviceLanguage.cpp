/*
 * Turns a locale or a typed language into one of the fixed English names in a table. Name takes
 * the override if there is one, else passes SDL's first preferred locale to NameForLocale, which
 * splits off the language code and looks it up. Canonical tries the names first and falls back to
 * the same lookup. Text is lower-cased before it is compared, so the table's codes must be lower
 * case.
 */
#include "platform/system/DeviceLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace {
struct Entry {
    std::string_view code; // ISO 639-1, with a few older or regional codes
    std::string_view name;
};

// Several codes may share a name ("no", "nb" and "nn" all give "Norwegian"), but a code must
// appear once, as the first match wins.
constexpr Entry LANGUAGES[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"zh", "Chinese"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},
    {"de", "German"},        {"el", "Greek"},         {"he", "Hebrew"},
    {"iw", "Hebrew"},        {"hi", "Hindi"},         {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sh", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};
constexpr std::string_view CHINESE_SIMPLIFIED = "ChineseSimplified";
constexpr std::string_view CHINESE_TRADITIONAL = "ChineseTraditional";

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes outside ASCII.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view NameForCode(std::string_view code)
{
    for (const auto& e : LANGUAGES)
        if (e.code == code) return e.name;
    return {};
}

// Chinese is told apart by script, or by the region when no script is given.
std::string_view ChineseVariant(std::string_view rest)
{
    // Expects lower-case text. Script goes before region, so "hans-hk" is Simplified although "hk"
    // alone is Traditional.
    if (rest.find("hant") != std::string_view::npos) return CHINESE_TRADITIONAL;
    if (rest.find("hans") != std::string_view::npos) return CHINESE_SIMPLIFIED;
    for (std::string_view region : {"tw", "hk", "mo"})
        if (rest.substr(0, 2) == region) return CHINESE_TRADITIONAL;
    for (std::string_view region : {"cn", "sg"})
        if (rest.substr(0, 2) == region) return CHINESE_SIMPLIFIED;
    // Neither script nor a listed region, as for a bare "zh".
    return "Chinese";
}

} // namespace

std::string DeviceLanguage::Locale()
{
    std::string locale;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            locale = list[0].language;
            if (list[0].country) locale += std::string("_") + list[0].country;
        }
        // One free releases the whole list with its strings, so they are copied into locale before
        // it.
        SDL_free(list);
    }
    return locale;
}

std::string DeviceLanguage::NameForLocale(std::string_view locale)
{
    std::string text = Lower(locale);
    // The C locale has no language of its own; its messages are English.
    if (text == "c" || text == "posix" || text.starts_with("c.")) return "English";
    // "pt-BR" arrives as "pt-br": end is 2, code "pt", rest "br". Without a separator end is npos
    // and the whole text is the code.
    size_t end = text.find_first_of("_-.@");
    std::string code = text.substr(0, end);
    std::string rest = end == std::string::npos ? std::string() : text.substr(end + 1);
    if (code == "zh") return std::string(ChineseVariant(rest));
    std::string_view name = NameForCode(code);
    return name.empty() ? UNKNOWN : std::string(name);
}

std::string DeviceLanguage::Canonical(std::string_view nameOrLocale)
{
    std::string lower = Lower(nameOrLocale);
    // Names must be tried before locales: "polish" read as a locale would be an unknown code.
    for (const auto& e : LANGUAGES)
        if (Lower(e.name) == lower) return std::string(e.name);
    for (std::string_view chinese : {CHINESE_SIMPLIFIED, CHINESE_TRADITIONAL})
        if (Lower(chinese) == lower) return std::string(chinese);
    std::string fromLocale = NameForLocale(nameOrLocale);
    return fromLocale == UNKNOWN || lower.empty() ? std::string() : fromLocale;
}

std::string DeviceLanguage::Name()
{
    // The override is returned as it was set, without a look at the table.
    if (!overrideName.empty()) return overrideName;
    std::string locale = Locale();
    // No preference at all (LANG=C gives SDL none): the C locale's messages are English.
    return locale.empty() ? "English" : NameForLocale(locale);
}
