// Plays the background music for the whole run and wires each scene's mute and play buttons;
// whether it is muted is the "audio_muted" option.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class AudioSource;
class Button;

class AudioManager final : public Component {
  public:
    static constexpr const char* MUTE_BUTTON_TAG = "MuteButton";
    static constexpr const char* PLAY_BUTTON_TAG = "PlayButton";

    static constexpr const char* MUSIC_VOLUME_KEY = "music_volume";

    static inline Ref<AudioManager> instance;

    // 0..1, kept as an option; the music's own loudness until one is set.
    static float musicVolume();
    static void SetMusicVolume(float v);

  private:
    void Awake() override;
    void Start() override;
    void OnSceneLoaded();
    void PlayMusic();
    void StopMusic();
    void FindAudioControls();
    bool Wired(const Button* button) const;

    Ref<AudioSource> source;
    Ref<Button> muteButton;
    Ref<Button> playButton;
    std::vector<Ref<Button>> wiredButtons; // a button gets its action once
    float defaultVolume = 1;               // the source's, as the scene made it
};
