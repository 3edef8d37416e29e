/*
 * Keeps one music source in step with the volume and mute options held by Overseer. Awake settles
 * which instance lives and hooks scene loading; each load then reapplies both options to the
 * source and looks up that scene's two buttons. The buttons' listeners reach the manager through
 * the static instance at click time, so they do nothing once it is gone.
 */
#include "services/AudioManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "services/Overseer.h"

#include <algorithm>

void AudioManager::Awake()
{
    // A duplicate destroys its whole object and returns before it takes a source or a hook, so the
    // live instance is undisturbed.
    if (instance && instance.get() != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    source = GetComponent<AudioSource>();
    // Read before OnSceneLoaded changes the source's volume, because musicVolume() falls back on
    // this value while no level is stored.
    if (source) defaultVolume = source->volume();
    SceneManager::AddSceneLoadedHook(*this, [this](const SceneInfo&) { OnSceneLoaded(); });
}

void AudioManager::Start()
{
    FindAudioControls();
}

void AudioManager::OnSceneLoaded()
{
    if (instance.get() != this) return;
    if (AudioSource* music = source.get()) {
        music->SetVolume(musicVolume());
        // Music that already plays goes on through the scene change, without a restart.
        if (Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false))
            music->Stop();
        else if (!music->isPlaying())
            music->Play();
    }
    FindAudioControls();
}

float AudioManager::musicVolume()
{
    AudioManager* self = instance.get();
    float fallback = self ? self->defaultVolume : 1;
    // Clamped on reading as well as on writing, so a stored 1.4 plays as 1.
    return std::clamp(Overseer::GetLevel(MUSIC_VOLUME_KEY, fallback), 0.0f, 1.0f);
}

void AudioManager::SetMusicVolume(float v)
{
    Overseer::SetLevel(MUSIC_VOLUME_KEY, std::clamp(v, 0.0f, 1.0f));
    if (AudioManager* self = instance.get())
        if (AudioSource* music = self->source.get()) music->SetVolume(musicVolume());
}

void AudioManager::PlayMusic()
{
    if (AudioSource* music = source.get(); music && !music->isPlaying()) music->Play();
    // Written even when there is no source, so the next scene load still follows the last button
    // pressed.
    Overseer::SetOption(Overseer::AUDIO_MUTED_KEY, false);
}

void AudioManager::StopMusic()
{
    if (AudioSource* music = source.get()) music->Stop();
    Overseer::SetOption(Overseer::AUDIO_MUTED_KEY, true);
}

bool AudioManager::Wired(const Button* button) const
{
    return std::any_of(wiredButtons.begin(), wiredButtons.end(),
                       [button](const Ref<Button>& b) { return b.get() == button; });
}

void AudioManager::FindAudioControls()
{
    GameObject* mute = GameObject::FindWithTag(MUTE_BUTTON_TAG);
    GameObject* play = GameObject::FindWithTag(PLAY_BUTTON_TAG);
    muteButton = mute ? mute->GetComponent<Button>() : nullptr;
    playButton = play ? play->GetComponent<Button>() : nullptr;
    // The buttons are wired as a pair: a scene with only one of them gets no listener at all.
    if (!muteButton || !playButton) return;

    // The first scene is wired both before its first frame and by its scene-loaded hook.
    std::erase_if(wiredButtons, [](const Ref<Button>& b) { return !b; });
    if (!Wired(muteButton.get())) {
        muteButton->onClick.AddListener([] {
            if (AudioManager* self = instance.get()) self->StopMusic();
        });
        wiredButtons.push_back(muteButton);
    }
    if (!Wired(playButton.get())) {
        playButton->onClick.AddListener([] {
            if (AudioManager* self = instance.get()) self->PlayMusic();
        });
        wiredButtons.push_back(playButton);
    }
    if (source && source->isPlaying()) playButton->gameObject().SetActive(false);
}
