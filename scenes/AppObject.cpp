#include "scenes/AppObject.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/system/File.h"
#include "services/AdsService.h"
#include "services/AudioManager.h"
#include "services/Lang.h"
#include "services/Overseer.h"
#include "services/SoundEffects.h"

#include <iterator>

namespace {
// The dictionary is a small text file; anything this large is not it.
constexpr size_t MAX_DICTIONARY_BYTES = size_t{8} << 20;

// A theme put into the data folder wins over the one the build composed.
constexpr const char* MUSIC_FILES[] = {"music/theme.ogg", "music/theme.wav",
                                       "music/composed-theme.ogg"};

// The program's check, the texts and every board's keys all want the dictionary: it is read
// once per run of the engine.
struct DictionaryRead {
    std::string path, text, error;
    bool done = false;
};
DictionaryRead& LastDictionary()
{
    static DictionaryRead read;
    return read;
}
const StaticState::Registration resetDictionary{[] { LastDictionary() = {}; }};
} // namespace

std::string AppObject::ThemePath()
{
    for (const char* name : MUSIC_FILES) {
        std::string path = Application::AssetPath(name);
        if (File::Exists(path)) return path;
    }
    return Application::AssetPath(MUSIC_FILES[std::size(MUSIC_FILES) - 1]);
}

std::string AppObject::SoundsFolder()
{
    return Application::AssetPath("sounds");
}

std::shared_ptr<AudioClip> AppObject::Theme()
{
    static std::shared_ptr<AudioClip> theme;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string error;
        theme = AudioClip::Load(ThemePath(), &error);
        if (theme) theme->MarkAsMusic();
        if (!theme) Log::Warning("The background music can't be loaded: " + error);
    }
    return theme;
}

std::string AppObject::DictionaryText(std::string* error)
{
    const std::string path = Application::AssetPath("dictionary.xml");
    DictionaryRead& read = LastDictionary();
    if (!read.done || read.path != path) {
        auto bytes = File::ReadAllBytes(path, &read.error, MAX_DICTIONARY_BYTES);
        read.text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        if (bytes) read.error.clear();
        read.path = path;
        read.done = true;
    }
    if (error) *error = read.error;
    return read.text;
}

GameObject* AppObject::Create()
{
    // Its components would remove a copy at once, so none is made.
    if (GameObject* live = GameObject::Find(NAME); live && live->keptAlive()) return live;
    Engine::BuildScope scope; // every component is on the object before any of them wakes
    GameObject* app = GameObject::Create(NAME);
    app->AddComponent<Overseer>();
    app->AddComponent<AdsService>();
    Lang* lang = app->AddComponent<Lang>();
    lang->dictionary = DictionaryText(&lang->dictionaryProblem);
    AudioSource* music = app->AddComponent<AudioSource>();
    music->clip = Theme();
    music->loop = true;
    music->SetVolume(MUSIC_VOLUME);
    app->AddComponent<AudioManager>();
    app->AddComponent<SoundEffects>()->folder = SoundsFolder();
    return app;
}

GameContext AppObject::Context(GameObject& app)
{
    GameContext context;
    context.overseer = app.GetComponent<Overseer>();
    context.lang = app.GetComponent<Lang>();
    context.audio = app.GetComponent<AudioManager>();
    context.sounds = app.GetComponent<SoundEffects>();
    context.random = &Engine::Get().random();
    return context;
}

Prefab AppObject::prefab()
{
    return Prefab(NAME, [] { return Create(); });
}
