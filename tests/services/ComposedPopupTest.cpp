// The supervisor's popup with the services alone: a phrase popup is said again in each language
// switched to while it shows, with its placeholders; a popup given plain text stays as given.
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/Lang.h"
#include "services/Overseer.h"
#include "services/Popup.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char* const DICTIONARY = R"(<words>
  <English code="en" native="English"><p name="Home">{name} is home!</p></English>
  <Polish code="pl" native="Polski"><p name="Home">{name} na mecie!</p></Polish>
</words>)";

// An app object with the supervisor and the dictionary, and a popup the supervisor shows, in a
// data folder of its own.
class ComposedPopup : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Application::SetPersistentDataPath(data.path().string());
        Application::SetConfigPath(data.path().string());
        engine = std::make_unique<Engine>();
        Engine::BuildScope scope;
        GameObject* app = GameObject::Create("App");
        overseer = app->AddComponent<Overseer>();
        lang = app->AddComponent<Lang>();
        lang->dictionary = DICTIONARY;
        lang->languageSet = "English";
        Image* pill =
            UiBuilder::CreateImage(nullptr, "Popup", UiPlacement::Stretch(), Color::white());
        UiBuilder::CreateText(&pill->transform(), "Text", UiPlacement::Stretch(), "");
        popup = pill->gameObject().AddComponent<Popup>();
        popup->destroy = false;
        pill->gameObject().SetActive(false);
    }
    void TearDown() override
    {
        engine.reset();
        Application::SetConfigPath({});
    }

    std::string Shown() const { return popup->message ? popup->message->text : std::string(); }

    TempFolder data;
    std::unique_ptr<Engine> engine;
    Overseer* overseer = nullptr;
    Lang* lang = nullptr;
    Popup* popup = nullptr;
};

TEST_F(ComposedPopup, APhrasePopupFollowsTheLanguageAndPlainTextStaysAsGiven)
{
    overseer->popup = popup;
    overseer->ShowPhrasePopup(lang, "Home", {{"name", "Ann"}}, 2);
    EXPECT_EQ(Shown(), "Ann is home!");
    lang->ChangeLanguage("Polish");
    EXPECT_EQ(Shown(), "Ann na mecie!");
    lang->ChangeLanguage("English");
    EXPECT_EQ(Shown(), "Ann is home!");

    // Plain text after it, through the supervisor or the popup itself: a switch leaves it be.
    overseer->ShowPopup("Zoe 3", 2);
    lang->ChangeLanguage("Polish");
    EXPECT_EQ(Shown(), "Zoe 3");
    overseer->ShowPhrasePopup(lang, "Home", {{"name", "Bob"}}, 2);
    EXPECT_EQ(Shown(), "Bob na mecie!");
    popup->ShowPopup("Kuba 1");
    lang->ChangeLanguage("English");
    EXPECT_EQ(Shown(), "Kuba 1");
}

// Without a dictionary handed in, the phrase's key is what shows, and nothing breaks.
TEST_F(ComposedPopup, WithoutADictionaryThePopupShowsTheKey)
{
    overseer->popup = popup;
    overseer->ShowPhrasePopup(nullptr, "Home", {{"name", "Ann"}}, 2);
    EXPECT_EQ(Shown(), "Home");
}

} // namespace
