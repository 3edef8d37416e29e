// The sounds switch of the top bar, and the settings panel's volume sliders: what they change,
// and that both are kept in the options file beside the music switch (a file from before
// them reads as sounds on at their usual loudness).
#include "ServicesApp.h"

#include "platform/media/AudioSource.h"
#include "platform/system/RecordWriter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/LoadGame.h"
#include "services/Overseer.h"
#include "services/SettingsPanel.h"
#include "services/SoundEffects.h"

#include <gtest/gtest.h>

namespace {

AudioSource& Music()
{
    return *AudioManager::instance->GetComponent<AudioSource>();
}

std::string SoundsCaption()
{
    return GameObject::Find("Sounds")
        ->transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<Text>()
        ->text;
}

TEST(SoundSettings, TheSoundsButtonOfTheSettingsSwitchesTheSoundsAloneAndSaysWhichWay)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(2);
    ButtonNamed("Settings")->Press(); // the switch is on the settings panel
    ASSERT_NE(ButtonNamed("Sounds"), nullptr);
    EXPECT_EQ(SoundsCaption(), "♫ Sounds: on");
    ButtonNamed("Sounds")->Press();
    EXPECT_FALSE(SoundEffects::soundsOn());
    EXPECT_EQ(SoundsCaption(), "♫ Sounds: off");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false));

    // The next scene's button shows the same.
    app.LoadAndSettle(ServicesApp::BOARD);
    ButtonNamed("Settings")->Press();
    app.Frames(1);
    EXPECT_EQ(SoundsCaption(), "♫ Sounds: off");
    ButtonNamed("Sounds")->Press();
    EXPECT_TRUE(SoundEffects::soundsOn());
}

TEST(SoundSettings, TheSettingsPanelOpensFromTheTopBarAndItsSlidersSetTheVolumes)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(2);
    EXPECT_EQ(Named("SettingsPanel"), nullptr);
    ButtonNamed("Settings")->Press();
    app.Frames(1);
    GameObject* panel = Named("SettingsPanel");
    ASSERT_NE(panel, nullptr);
    auto* settings = panel->GetComponent<SettingsPanel>();
    EXPECT_NEAR(settings->musicSlider->value(), AppObject::MUSIC_VOLUME, 1e-4);
    EXPECT_NEAR(settings->soundsSlider->value(), SoundEffects::DEFAULT_VOLUME, 1e-4);

    settings->musicSlider->SetValue(0.2f);
    EXPECT_NEAR(Music().volume(), 0.2f, 1e-4);
    settings->soundsSlider->SetValue(0.9f);
    EXPECT_NEAR(SoundEffects::volume(), 0.9f, 1e-4);
    ButtonNamed("Close")->Press();
    EXPECT_EQ(Named("SettingsPanel"), nullptr);
}

TEST(SoundSettings, SwitchAndVolumesAreKeptAndAnOlderFileKeepsItsMeaning)
{
    DataFolder data;
    {
        // An options file from before the sounds: music muted, nothing else.
        RecordWriter old(Overseer::OPTIONS_RECORD_TYPE, 1); // the switches alone
        old.BeginArray(1);
        old.BeginArray(2);
        old.WriteString(Overseer::AUDIO_MUTED_KEY);
        old.WriteBool(true);
        ASSERT_TRUE(old.Save(data / "Options.dat"));
    }
    {
        ServicesApp app(data);
        app.Frames(2);
        EXPECT_FALSE(Music().isPlaying());
        EXPECT_TRUE(SoundEffects::soundsOn());
        EXPECT_NEAR(AudioManager::musicVolume(), AppObject::MUSIC_VOLUME, 1e-4);
        EXPECT_NEAR(SoundEffects::volume(), SoundEffects::DEFAULT_VOLUME, 1e-4);

        SoundEffects::SetSoundsOn(false);
        AudioManager::SetMusicVolume(0.3f);
        SoundEffects::SetVolume(0.4f);
        LoadGame::Menu(); // saves the options
        app.Frames(2);
    }
    ServicesApp restarted(data);
    restarted.Frames(2);
    EXPECT_TRUE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false));
    EXPECT_FALSE(SoundEffects::soundsOn());
    EXPECT_NEAR(AudioManager::musicVolume(), 0.3f, 1e-4);
    EXPECT_NEAR(Music().volume(), 0.3f, 1e-4);
    EXPECT_NEAR(SoundEffects::volume(), 0.4f, 1e-4);
}

} // namespace
