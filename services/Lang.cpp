#include "services/Lang.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/ui/Button.h"
#include "services/Translatable.h"

#include <algorithm>

namespace {
// All text inside a phrase element, markup removed (entities are decoded by the parser).
std::string TextContent(const XmlNode& node)
{
    std::string text = node.text();
    for (const XmlNode& child : node.children())
        text += TextContent(child);
    return text;
}
} // namespace

void Lang::Awake()
{
    if (instance && instance.get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;

    ParseDictionary();
    std::string start = languageSet != Language::AutoDetect ? std::string(LanguageName(languageSet))
                                                            : DeviceLanguage::Name();
    languageSet = setLanguage(start);
    SceneManager::AddSceneLoadedHook(*this, [this](const SceneInfo&) { OnSceneLoaded(); });
    SetLanguageButtons();
}

std::string Lang::Phrase(std::string_view name)
{
    const Lang* lang = instance.get();
    return lang ? lang->getString(name) : std::string(name);
}

bool Lang::HasPhrase(std::string_view name)
{
    const Lang* lang = instance.get();
    return lang && lang->Strings.count(std::string(name)) > 0;
}

void Lang::ParseDictionary()
{
    XmlDocument::Error error;
    dictionaryReady = xml.Parse(dictionary, &error);
    if (dictionaryReady) return;
    // The one line about a broken dictionary: boards check no key against it and every
    // lookup after this is quiet.
    std::string why = !dictionaryProblem.empty()
                          ? dictionaryProblem
                          : error.message + " at offset " + std::to_string(error.offset) +
                                " (line " + std::to_string(error.line) + ")";
    Log::Error("The dictionary can't be read: " + why + "; every text reads \"" + MISSING_PHRASE +
               "\"");
}

std::string Lang::getString(std::string_view name) const
{
    auto it = Strings.find(std::string(name));
    if (it != Strings.end()) return it->second;
    if (!dictionaryReady) return MISSING_PHRASE; // said once, when it was parsed
    Log::Error("The specified string does not exist: " + std::string(name));
    return MISSING_PHRASE;
}

Language Lang::setLanguage(std::string language)
{
    for (;;) {
        Strings = {};
        const XmlNode* element = dictionaryReady ? xml.root()->child(language) : nullptr;
        if (element) {
            for (const XmlNode& phrase : element->children())
                Strings.emplace(phrase.attribute("name"), TextContent(phrase));
            return LanguageFromName(language);
        }
        if (language == FALLBACK_LANGUAGE) {
            // Without English there is nothing left to fall back on: every lookup says so.
            if (!reportedNoFallback && dictionaryReady)
                Log::Error(std::string("The dictionary has no \"") + FALLBACK_LANGUAGE +
                           "\" phrases; every text reads \"" + MISSING_PHRASE + "\"");
            reportedNoFallback = true;
            return Language::English;
        }
        // A dictionary that does not parse has no language at all; its own line said so.
        if (dictionaryReady) Log::Info("The specified language does not exist: " + language);
        language = FALLBACK_LANGUAGE;
    }
}

void Lang::ChangeLanguage(const std::string& language)
{
    languageSet = setLanguage(language);
    RefreshActiveTexts();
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
