// The background music on the real program: it starts with the first scene, plays on through
// scene changes, follows the mute option, and each scene's two buttons switch it.
#include "ServicesApp.h"

#include "platform/core/Application.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "scenes/AppObject.h"
#include "services/AudioManager.h"
#include "services/LoadGame.h"
#include "services/Overseer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

AudioSource* Music()
{
    return AudioManager::instance->GetComponent<AudioSource>();
}

GameObject* ByTag(const char* tag)
{
    return GameObject::FindWithTag(tag);
}

// Both buttons, switched on or off (FindWithTag sees only switched-on objects).
GameObject* AnyNamed(const char* name)
{
    for (GameObject* go : GameObject::AllInHierarchyOrder())
        if (go->name() == name && !go->isDestroyPending()) return go;
    return nullptr;
}

TEST(Music, TheThemeIsALongLoopedClip)
{
    Application::SetAssetsPath(OMBRELUNE_BUILD_DATA);
    auto theme = AppObject::Theme();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->format(), AudioClip::Format::OggVorbis);
    EXPECT_NEAR(theme->length(), 60, 0.5);
    EXPECT_TRUE(theme->streams());
}

TEST(Music, AThemePutIntoTheDataFolderTakesThePlaceOfTheComposedOne)
{
    DataFolder folder;
    std::string saved = Application::assetsPath();
    Application::SetAssetsPath(folder.str());
    std::filesystem::create_directories(folder / "music");
    // Even when missing, the composed one: the warning then names it.
    EXPECT_EQ(AppObject::ThemePath(), folder / "music/composed-theme.ogg");
    for (const char* name : {"composed-theme.ogg", "theme.wav", "theme.ogg"}) {
        std::ofstream(folder / (std::string("music/") + name)) << "sound";
        EXPECT_EQ(AppObject::ThemePath(), folder / (std::string("music/") + name)) << name;
    }
    Application::SetAssetsPath(saved);
}

TEST(Music, PlaysFromTheFirstSceneAndTheMuteButtonShows)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    AudioSource* music = Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    app.Frames(2);
    EXPECT_NE(ByTag(AudioManager::MUTE_BUTTON_TAG), nullptr);
    EXPECT_EQ(ByTag(AudioManager::PLAY_BUTTON_TAG), nullptr); // switched off while music plays
}

TEST(Music, KeepsPlayingAcrossASceneLoadAndTheNewPlayButtonIsSwitchedOff)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(120);
    float before = Music()->time();
    ASSERT_GT(before, 1.9f);
    app.LoadAndSettle(ServicesApp::BOARD);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_GT(Music()->time(), before); // no restart
    ASSERT_NE(AnyNamed("Play"), nullptr);
    EXPECT_FALSE(AnyNamed("Play")->activeSelf());
    EXPECT_TRUE(AnyNamed("Mute")->activeSelf());
}

TEST(Music, MutedStaysSilentThroughScenesAndRestarts)
{
    DataFolder data;
    {
        ServicesApp app(data);
        app.Frames(1);
        ButtonNamed("Mute")->Press();
        EXPECT_FALSE(Music()->isPlaying());
        EXPECT_TRUE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, false));
        // The scene's half of the switch: the play button now covers the mute button.
        EXPECT_TRUE(AnyNamed("Play")->activeSelf());

        LoadGame::LoadScene(ServicesApp::BOARD, true);
        app.Frames(2);
        EXPECT_FALSE(Music()->isPlaying());
        // Both buttons stay as the scene made them.
        EXPECT_TRUE(AnyNamed("Play")->activeSelf());
        EXPECT_TRUE(AnyNamed("Mute")->activeSelf());
    }
    ServicesApp restarted(data);
    restarted.Frames(2);
    EXPECT_FALSE(Music()->isPlaying());
}

TEST(Music, PlayStartsItAgainAndPlayWhilePlayingDoesNotRestart)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(1);
    ButtonNamed("Mute")->Press();
    ButtonNamed("Play")->Press();
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FALSE(Overseer::GetOption(Overseer::AUDIO_MUTED_KEY, true));
    EXPECT_FALSE(AnyNamed("Play")->activeSelf());

    app.Frames(60);
    float before = Music()->time();
    // A play button pressed while the music plays (another scene's, say): no restart.
    AnyNamed("Play")->SetActive(true);
    ButtonNamed("Play")->Press();
    EXPECT_GE(Music()->time(), before);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST(Music, EachButtonGetsItsActionOnce)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(2);
    // The first scene is wired before its first frame and by its scene-loaded hook.
    EXPECT_EQ(AnyNamed("Mute")->GetComponent<Button>()->onClick.listenerCount(), 1);
    EXPECT_EQ(AnyNamed("Play")->GetComponent<Button>()->onClick.listenerCount(), 1);
    for (const char* language : {"Polish", "English", "Russian"})
        EXPECT_EQ(AnyNamed(language)->GetComponent<Button>()->onClick.listenerCount(), 1)
            << language;
}

} // namespace
