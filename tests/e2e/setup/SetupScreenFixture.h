// The setup screen as the game builds it, headless, with a camera of the test's choosing and
// a private data folder of its own; helpers click and type through the real input path.
#pragma once

#include "app/GameApp.h"
#include "match/GameData.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/CameraSystem.h"
#include "platform/media/TestPatternCamera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/DeviceLanguage.h"
#include "platform/system/File.h"
#include "platform/system/NoAdsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/GameScenes.h"
#include "scenes/SetupScreen.h"
#include "services/Lang.h"
#include "services/Overseer.h"
#include "services/Popup.h"
#include "setup/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SetupScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
        char pattern[] = "/tmp/ombrelune-setup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        Application::SetPersistentDataPath(dataDir);
        Application::SetAssetsPath(OMBRELUNE_SOURCE_ASSETS);
        Application::SetHeadless(true);
        DeviceLanguage::SetOverride("English");
        Screen::SetSize(1920, 1080);
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Input::Reset();
    }

    void TearDown() override
    {
        Close();
        std::filesystem::remove_all(dataDir);
    }

    void Close()
    {
        program.reset();
        ownEngine.reset();
        engine = nullptr;
    }

    // Starts the program's engine and opens the setup screen. A saved match written before
    // this is there when the screen is built.
    void Open(std::unique_ptr<CameraBackend> cameras = std::make_unique<TestPatternCamera>())
    {
        ownEngine = std::make_unique<Engine>(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
        engine = ownEngine.get();
        input = &engine->AddSubsystem<InputSystem>();
        engine->AddSubsystem<PhysicsWorld>();
        engine->AdoptSubsystem(AudioSystem::Open(true));
        engine->AddSubsystem<CameraSystem>(std::move(cameras));
        engine->AddSubsystem<NoAdsClient>();
        GameScenes::RegisterAll();
        ASSERT_TRUE(engine->LoadSceneNow(GameScenes::CUSTOMIZE_GAME));
        Run(2);
    }

    // The whole program, headless, as `ombrelune --headless --camera test-pattern` runs it.
    void OpenProgram()
    {
        AppOptions options;
        options.headless = true;
        options.fixedDt = 1.0f / 60;
        options.dataDir = dataDir;
        options.assetsDir = OMBRELUNE_BUILD_DATA;
        options.camera = "test-pattern";
        options.lang = "English";
        options.width = 1280;
        options.height = 720;
        program = std::make_unique<GameApp>(options);
        ASSERT_EQ(program->Open(), 0);
        engine = &program->engine();
        input = engine->GetSubsystem<InputSystem>();
        Run(2);
    }

    void Run(int frames = 1) { engine->RunFrames(frames); }
    // Runs frames until the condition holds; false when it never did within the limit.
    template <class Condition> bool RunUntil(Condition done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->RunFrame();
        }
        return done();
    }

    std::string SavePath() const { return dataDir + Overseer::SAVE_FILE_NAME; }
    std::string ActiveScene() const { return SceneManager::GetActiveScene().name; }
    // The screen's controller, on the object the screen builds for it.
    GameSettings& settings()
    {
        GameObject* carrier = GameObject::Find("GameSettings");
        GameSettings* found = carrier ? carrier->GetComponent<GameSettings>() : nullptr;
        EXPECT_NE(found, nullptr) << "no setup screen";
        return *found;
    }

    // A saved match on the Standard board: Zoe and Kuba, Kuba to throw.
    void WriteSavedMatch(const std::string& map = GameData::DEFAULT_MAP)
    {
        GameData record(2);
        record.playerName = {"Zoe", "Kuba"};
        record.red = {1, 0};
        record.green = {0.5f, 0.8f};
        record.blue = {0, 1};
        record.alpha = {1, 1};
        record.fieldNR = {3, 1};
        record.activePlayer = 1;
        record.map = map;
        ASSERT_TRUE(File::WriteAllBytes(SavePath(), record.ToBytes()));
    }

    // ---- the screen's objects
    GameObject& Named(const char* name)
    {
        GameObject* found = GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    Button& ButtonNamed(const char* name) { return *Named(name).GetComponent<Button>(); }
    std::vector<GameObject*> Rows()
    {
        return GameObject::FindGameObjectsWithTag(GameSettings::PLAYER_ROW_TAG);
    }
    GameObject& Row(size_t i) { return *Rows().at(i); }
    GameObject& InRow(size_t i, const char* child)
    {
        return Row(i).transform().Find(child)->gameObject();
    }
    GameObject* LoadingOverlay() { return GameObject::Find("LoadingScreen"); }

    // The popup's text while it shows; empty when it does not.
    std::string PopupText()
    {
        Popup* popup = Overseer::instance ? Overseer::instance->popup.get() : nullptr;
        if (!popup || !popup->gameObject().activeInHierarchy() || !popup->message) return {};
        return popup->message->text;
    }
    std::string Phrase(const char* key, const PhraseArgs& args = {})
    {
        return Lang::instance->getString(key, args);
    }

    // ---- the player's hands
    Vector2 CentreOf(GameObject& obj)
    {
        RectTransform* r = RectTransform::Of(obj);
        r->ForceUpdateRectTransforms();
        Vector3 corners[4];
        r->GetWorldCorners(corners);
        return ((corners[0] + corners[2]) * 0.5f).xy();
    }
    // Clicks a widget as a player would: only one that is shown and not covered, or the test
    // fails saying what the screen shows instead.
    void Click(GameObject& obj)
    {
        if (obj.GetComponent<Selectable>()) ExpectShown(obj);
        ClickAt(CentreOf(obj));
    }
    void ExpectShown(GameObject& obj)
    {
        const std::string path = UiSnapshot::PathOf(obj);
        const auto widgets = UiSnapshot::VisibleWidgets();
        for (const UiSnapshot::Widget& w : widgets)
            if (w.path == path && w.onTop) return;
        std::string shown;
        for (const UiSnapshot::Widget& w : widgets)
            shown += "\n  " + w.path + (w.onTop ? "" : " (covered)");
        ADD_FAILURE() << "'" << path << "' is not on screen to click; shown:" << shown;
    }
    void ClickAt(Vector2 at)
    {
        input->scripted().MouseMove(at);
        Run();
        input->scripted().MouseDown(at);
        Run();
        input->scripted().MouseUp(at);
        Run();
    }
    void Type(const std::string& utf8)
    {
        input->scripted().Type(utf8);
        Run();
    }
    // Adds a row with the add button and types its name into it.
    void AddRow(const std::string& name)
    {
        Click(Named(SetupScreen::ADD_PLAYER));
        Run();
        const size_t last = Rows().size() - 1;
        Click(InRow(last, "Name"));
        if (!name.empty()) Type(name);
    }

    std::string dataDir;
    std::unique_ptr<GameApp> program;
    std::unique_ptr<Engine> ownEngine;
    Engine* engine = nullptr;
    InputSystem* input = nullptr;
};
