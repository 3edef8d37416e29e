// The localisation service: the dictionary's phrases in the current language, for every text
// the players read, switchable at run time by the scene's language buttons.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/system/XmlDocument.h"
#include "services/Language.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Button;

class Lang final : public Component {
  public:
    static constexpr const char* MISSING_PHRASE = "ERROR";
    static constexpr const char* FALLBACK_LANGUAGE = "English";
    static constexpr const char* LANGUAGE_BUTTON_TAG = "LanguageButton";

    // The XML dictionary's text, set by the scene before the object wakes.
    std::string dictionary;
    // Why dictionary is empty when its file can't be read; set with it.
    std::string dictionaryProblem;
    // Start value (AutoDetect: the device language); after every load, what the load reported.
    Language languageSet = Language::AutoDetect;

    // The live instance; every caller goes through it.
    static inline Ref<Lang> instance;

    // The phrases of the current language; a new table on every language load.
    std::unordered_map<std::string, std::string> Strings;

    // The phrase of name in the current language; "ERROR" (and an error line) when missing.
    std::string getString(std::string_view name) const;
    // The phrase of name through the live instance; the name itself while there is none (a
    // scene built without the app object), so a label never stays blank. Every caller uses it.
    static std::string Phrase(std::string_view name);
    // The current language has a phrase of that name (quietly false without a live instance).
    static bool HasPhrase(std::string_view name);
    // Loads the named language's phrases (English when it is missing) and reports what it
    // loaded. Refreshes no label.
    Language setLanguage(std::string language);
    // Switches the language and refreshes every active label and board field.
    void ChangeLanguage(const std::string& language);

    // Wakes before every label that asks it for a phrase.
    int ExecutionOrder() const override { return -1000; }

  private:
    void Awake() override;
    void ParseDictionary();
    void SetLanguageButtons();
    // Every switched-on label and field reads its phrase again.
    void RefreshActiveTexts();
    void OnSceneLoaded();

    XmlDocument xml; // parsed once per run
    bool dictionaryReady = false;
    bool reportedNoFallback = false;
    std::vector<Ref<Button>> wiredButtons; // a button is wired once, however often a scene is
};
