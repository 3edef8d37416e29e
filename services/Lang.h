// The localisation service: the dictionary's phrases in the current language, for every text
// the players read, switchable at run time by the scene's language buttons. The languages are
// those the dictionary holds.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/Dictionary.h"
#include "services/PhraseArg.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Button;

class Lang final : public Component {
  public:
    // What a missing phrase once read; no text reads it now (a missing one shows in English, or
    // as its key), so a label may be checked against it.
    static constexpr const char* MISSING_PHRASE = "ERROR";
    static constexpr const char* FALLBACK_LANGUAGE = Dictionary::FALLBACK_LANGUAGE;
    static constexpr const char* LANGUAGE_BUTTON_TAG = "LanguageButton";
    // The options entry that keeps the language the players picked, for the next start.
    static constexpr const char* LANGUAGE_OPTION = "language";

    // The XML dictionary's text, set by the scene before the object wakes.
    std::string dictionary;
    // Why dictionary is empty when its file can't be read; set with it.
    std::string dictionaryProblem;
    // Start value, a language's name or code (empty: the --lang flag's, else the one the players
    // last picked, else the device's); after every load, the name of the language loaded.
    std::string languageSet;

    // The live instance; every caller goes through it.
    static inline Ref<Lang> instance;

    // A phrase of the current language, or English's where the current one lacks it.
    struct Entry {
        const PhraseForms* phrase = nullptr;
        const DictionaryLanguage* language = nullptr; // whose plural rules pick its form
        const std::string* plain = nullptr;           // the text itself when it needs no composing
    };
    // The phrases of the current language; a new table on every language load.
    std::unordered_map<std::string, Entry> Strings;

    // The phrase of name in the current language, its placeholders filled from args. A key no
    // language has shows as itself, with one error line naming it.
    std::string getString(std::string_view name, const PhraseArgs& args = {}) const;
    // The phrase of name through the live instance; the name itself while there is none (a
    // scene built without the app object), so a label never stays blank. Every caller uses it.
    static std::string Phrase(std::string_view name, const PhraseArgs& args = {});
    // The current language has a phrase of that name (quietly false without a live instance).
    static bool HasPhrase(std::string_view name);
    // The dictionary's languages through the live instance (none without one).
    static const std::vector<DictionaryLanguage>& Languages();
    // The code of the current language ("pl"); empty without a live instance.
    static std::string CurrentCode();

    // Loads the named language's phrases (English when it is missing) and reports the name of
    // what it loaded. Refreshes no label.
    std::string setLanguage(std::string language);
    // The players' pick: switches the language, refreshes every active label and board field,
    // and keeps the pick in the options (written at once) for the next start.
    void ChangeLanguage(const std::string& language);

    const Dictionary& parsed() const { return xml; }
    const DictionaryLanguage* current() const { return currentLanguage; }

    // Wakes before every label that asks it for a phrase.
    int ExecutionOrder() const override { return -1000; }

  private:
    void Awake() override;
    void ParseDictionary();
    std::string StartLanguage() const;
    void SetLanguageButtons();
    // Every switched-on label and field reads its phrase again.
    void RefreshActiveTexts();
    void OnSceneLoaded();

    Dictionary xml; // parsed once per run
    bool dictionaryReady = false;
    const DictionaryLanguage* currentLanguage = nullptr;
    mutable std::set<std::string, std::less<>> reportedKeys; // each missing key said once
    std::vector<Ref<Button>> wiredButtons; // a button is wired once, however often a scene is
};
