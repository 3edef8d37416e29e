// The dictionary file read into its languages: each one's name, code, own name, plural rules and
// phrases, with the checks that keep the languages in step (same keys, same placeholders, every
// plural form). Adding a language is adding an element to the file.
#pragma once

#include "platform/system/XmlDocument.h"
#include "services/PhraseArg.h"
#include "services/PluralRule.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One phrase: a plain text (one form, "other"), or a text per plural category.
struct PhraseForms {
    std::vector<std::pair<std::string, std::string>> forms; // category, text
    std::string pluralBy; // the placeholder whose number picks the form; empty: a plain phrase
    int line = 0;
    bool plain = false; // one form without placeholders: shown as it is, whatever the args

    // The text of a category, else "other", else the first.
    const std::string& Form(std::string_view category) const;
};

struct DictionaryLanguage {
    std::string name;   // the element's name, in English: "Polish"
    std::string code;   // ISO 639: "pl"
    std::string native; // what its speakers call it: "Polski"
    std::string colour; // "#RRGGBB" of its button; empty: the game picks one
    std::string font;   // a font file of the fonts folder for the letters DejaVu lacks; or none
    // The categories in the order they are tried; "other" takes what none of them matches.
    std::vector<std::pair<std::string, PluralRule>> plurals;
    std::unordered_map<std::string, PhraseForms> phrases;
    std::vector<std::string> keys; // in the file's order
    int line = 0;

    // The CLDR category of a whole number: "one", "few", "many", "other", ...
    std::string Category(long long number) const;
    // Every category this language has, "other" last.
    std::vector<std::string> Categories() const;
};

class Dictionary {
  public:
    static constexpr const char* FALLBACK_LANGUAGE = "English";
    static constexpr const char* DEFAULT_PLURAL_BY = "count";

    // False (and why) for text that is not XML; a file that breaks the rules below still loads,
    // and Check() names every broken rule.
    bool Parse(std::string_view xml, std::string* error = nullptr);

    const std::vector<DictionaryLanguage>& languages() const { return table; }
    // The language an element name, a code or a locale ("pl_PL.UTF-8") names, ignoring case;
    // null when none.
    const DictionaryLanguage* Find(std::string_view nameOrCode) const;
    const DictionaryLanguage* fallback() const { return Find(FALLBACK_LANGUAGE); }

    // One line per broken rule: a phrase missing from a language or found only there, other
    // placeholders than English's, a missing plural form, a rule that can't be read, a language
    // without its code or own name, a repeated key.
    const std::vector<std::string>& Check() const { return problems; }

    // The phrase's form for args' numbers, with every {name} replaced by its arg ({{ and }} are
    // braces); a placeholder without an arg stays as it is written.
    static std::string Compose(const PhraseForms& phrase, const DictionaryLanguage& language,
                               const PhraseArgs& args);
    // The names inside {} in a text.
    static std::set<std::string> Placeholders(std::string_view text);

  private:
    void ReadLanguage(const XmlNode& element);
    void CheckAgainstFallback();

    std::vector<DictionaryLanguage> table;
    std::vector<std::string> problems;
};
