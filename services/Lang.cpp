#include "services/Lang.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/TextRasterizer.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Button.h"
#include "services/Overseer.h"
#include "services/Translatable.h"

#include <algorithm>

void Lang::Awake()
{
    if (instance && instance.get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;

    ParseDictionary();
    languageSet = setLanguage(StartLanguage());
    SceneManager::AddSceneLoadedHook(*this, [this](const SceneInfo&) { OnSceneLoaded(); });
    SetLanguageButtons();
}

std::string Lang::StartLanguage() const
{
    if (!languageSet.empty()) return languageSet;
    if (!DeviceLanguage::override().empty()) return DeviceLanguage::override();
    // A language this dictionary no longer has falls through to the device's.
    const std::string picked = Overseer::GetWord(LANGUAGE_OPTION);
    if (!picked.empty() && xml.Find(picked)) return picked;
    // The device's code finds a language the name table has never heard of.
    if (xml.Find(DeviceLanguage::Locale())) return DeviceLanguage::Locale();
    return DeviceLanguage::Name();
}

std::string Lang::Phrase(std::string_view name, const PhraseArgs& args)
{
    const Lang* lang = instance.get();
    if (lang) return lang->getString(name, args);
    // Without the app object: the key itself, so a label never stays blank.
    std::string text(name);
    for (const PhraseArg& arg : args)
        text += " " + arg.text;
    return text;
}

bool Lang::HasPhrase(std::string_view name)
{
    const Lang* lang = instance.get();
    return lang && lang->Strings.count(std::string(name)) > 0;
}

const std::vector<DictionaryLanguage>& Lang::Languages()
{
    static const std::vector<DictionaryLanguage> NONE;
    const Lang* lang = instance.get();
    return lang ? lang->xml.languages() : NONE;
}

std::string Lang::CurrentCode()
{
    const Lang* lang = instance.get();
    return lang && lang->currentLanguage ? lang->currentLanguage->code : std::string();
}

void Lang::ParseDictionary()
{
    std::string error;
    dictionaryReady = !dictionary.empty() && xml.Parse(dictionary, &error);
    if (!dictionaryReady) {
        // The one line about a broken dictionary: boards check no key against it and every
        // lookup after this is quiet.
        std::string why = !dictionaryProblem.empty() ? dictionaryProblem
                          : error.empty()            ? std::string("the file is empty")
                                                     : error;
        Log::Error("The dictionary can't be read: " + why + "; every text shows its key");
        TextRasterizer::SetFallbackFonts({});
        return;
    }
    // Checked like a board's keys: each broken rule is one line, and the game goes on in English
    // where a language falls short.
    for (const std::string& problem : xml.Check())
        Log::Warning("Dictionary: " + problem);
    // Every language's own font draws its letters in any language (a player's name, say).
    std::vector<std::string> fonts;
    for (const DictionaryLanguage& language : xml.languages())
        if (!language.font.empty() && language.font.find_first_of("/\\") == std::string::npos &&
            std::find(fonts.begin(), fonts.end(), language.font) == fonts.end())
            fonts.push_back(language.font);
    TextRasterizer::SetFallbackFonts(std::move(fonts));
}

std::string Lang::getString(std::string_view name, const PhraseArgs& args) const
{
    auto it = Strings.find(std::string(name));
    if (it != Strings.end()) {
        const Entry& entry = it->second;
        return entry.plain ? *entry.plain
                           : Dictionary::Compose(*entry.phrase, *entry.language, args);
    }
    if (dictionaryReady && !reportedKeys.count(name)) {
        reportedKeys.emplace(name);
        Log::Error("The specified string does not exist: " + std::string(name));
    }
    std::string text(name);
    for (const PhraseArg& arg : args)
        text += " " + arg.text;
    return text;
}

std::string Lang::setLanguage(std::string language)
{
    Strings = {};
    currentLanguage = nullptr;
    if (!dictionaryReady) return FALLBACK_LANGUAGE;
    const DictionaryLanguage* found = xml.Find(language);
    if (!found) {
        Log::Info("The specified language does not exist: " + language);
        found = xml.fallback();
    }
    if (!found) return FALLBACK_LANGUAGE; // the dictionary's check said so
    currentLanguage = found;
    auto entry = [](const PhraseForms& phrase, const DictionaryLanguage* language) {
        return Entry{&phrase, language, phrase.plain ? &phrase.forms[0].second : nullptr};
    };
    for (const auto& [key, phrase] : found->phrases)
        Strings.emplace(key, entry(phrase, found));
    // English where this language lacks a phrase (the check named each one at start).
    if (const DictionaryLanguage* english = xml.fallback(); english && english != found)
        for (const auto& [key, phrase] : english->phrases)
            Strings.emplace(key, entry(phrase, english));
    return found->name;
}

void Lang::ChangeLanguage(const std::string& language)
{
    languageSet = setLanguage(language);
    RefreshActiveTexts();
    // Written now, not at the next scene change: a window closed mid-match keeps it too.
    if (instance.get() == this && Overseer::instance) {
        Overseer::SetWord(LANGUAGE_OPTION, languageSet);
        Overseer::SaveOptions();
    }
}

void Lang::RefreshActiveTexts()
{
    std::vector<Translatable*> found;
    for (GameObject* obj : GameObject::AllInHierarchyOrder())
        if (obj->activeInHierarchy()) obj->GetComponents(found);
    for (Translatable* each : found)
        if (each->enabled() && !each->isDestroyPending()) each->SetText();
}

void Lang::OnSceneLoaded()
{
    if (instance.get() == this) SetLanguageButtons();
}

void Lang::SetLanguageButtons()
{
    std::erase_if(wiredButtons, [](const Ref<Button>& b) { return !b; });
    for (GameObject* obj : GameObject::FindGameObjectsWithTag(LANGUAGE_BUTTON_TAG)) {
        Button* button = obj->GetComponent<Button>();
        if (!button) continue;
        // The first scene's buttons are met twice: at creation and by its scene-loaded hook.
        bool wired = std::any_of(wiredButtons.begin(), wiredButtons.end(),
                                 [button](const Ref<Button>& b) { return b.get() == button; });
        if (wired) continue;
        wiredButtons.emplace_back(button);
        std::string language = obj->name();
        button->onClick.AddListener([language] {
            if (Lang* lang = instance.get()) lang->ChangeLanguage(language);
        });
    }
}
