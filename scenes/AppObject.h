// The app object of the first scene: the supervisor, adverts, localisation and music, with the
// audio source that plays the theme. It outlives every scene change; a scene that builds it
// again gets the one that lives on.
#pragma once

#include "platform/core/Prefab.h"
#include "services/GameContext.h"

#include <memory>
#include <string>

class AudioClip;
class GameObject;

class AppObject {
  public:
    static constexpr const char* NAME = "App";
    static constexpr float MUSIC_VOLUME = 0.55f;

    // The app object an earlier scene left alive, else a new one.
    static GameObject* Create();
    // The app object's services and the run's source of chance, for a scene to hand to what it
    // builds.
    static GameContext Context(GameObject& app);
    static Prefab prefab();

    // The theme's file in the data folder: a music/theme.ogg or music/theme.wav put there, else
    // the one the build composed.
    static std::string ThemePath();
    // The background theme, loaded once per run; null (with a warning) when it can't be read.
    static std::shared_ptr<AudioClip> Theme();
    // The data folder's sounds: one Ogg (or WAV) file per clip, named as SoundEffects names them.
    static std::string SoundsFolder();
    // The dictionary's text, read once per engine; empty, with the reason in error, when the
    // file can't be read. Logs nothing: the localisation service says in one line what is wrong
    // with the dictionary.
    static std::string DictionaryText(std::string* error = nullptr);
};
