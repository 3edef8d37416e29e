/*
 * Ties two sliders to the stored volumes. Opening the panel copies the levels into the sliders,
 * and moving a slider sets its level at once. Start adds the listeners a single time, guarded by
 * wired.
 */
#include "services/SettingsPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "services/AudioManager.h"
#include "services/SoundEffects.h"

void SettingsPanel::Start()
{
    if (wired) return;
    wired = true;
    Ref<SettingsPanel> self(this);
    if (Slider* music = musicSlider.get())
        music->onValueChanged.AddPersistentListener(
            [](float v) { AudioManager::SetMusicVolume(v); });
    if (Slider* sounds = soundsSlider.get())
        sounds->onValueChanged.AddPersistentListener([self](float v) {
            if (SettingsPanel* p = self.get()) p->SoundsChanged(v);
        });
    if (Button* close = closeButton.get())
        close->onClick.AddPersistentListener([self] {
            if (SettingsPanel* p = self.get()) p->Close();
        });
}

void SettingsPanel::OnEnable()
{
    // Set without notifying, because a notification would write the levels back and play a sample
    // on opening.
    if (Slider* music = musicSlider.get())
        music->SetValueWithoutNotify(AudioManager::musicVolume());
    if (Slider* sounds = soundsSlider.get()) sounds->SetValueWithoutNotify(SoundEffects::volume());
}

void SettingsPanel::Update()
{
    sincePreview += Time::deltaTime();
}

void SettingsPanel::SoundsChanged(float level)
{
    // The level is set before the gap check, so drag steps that play no sample still count.
    // sincePreview starts at 1, above the gap, so the first move is heard.
    SoundEffects::SetVolume(level);
    // A sample of the new loudness, not a rattle while the handle is dragged.
    if (sincePreview < PREVIEW_GAP) return;
    sincePreview = 0;
    SoundEffects::Play(SoundEffects::Sound::Hop);
}
