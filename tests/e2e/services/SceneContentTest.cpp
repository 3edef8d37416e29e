// The shared scene content the services rely on: the app object, the main canvas and its
// dialog set, the language and music buttons, in the first scene of the build.
#include "ServicesApp.h"

#include "platform/media/AudioSource.h"
#include "platform/system/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/AdsService.h"
#include "services/AudioManager.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/PickerController.h"
#include "services/Popup.h"
#include "services/SettingsPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test opens the whole program in a fresh data folder and looks at the first scene as it
// stands, before a single frame is run. One test ties the services' static instances to the
// components of the app object. Another walks from the tagged main canvas down to its dialogs and
// compares them with the references the Overseer holds, and the last collects the top buttons by
// tag. Most checks compare pointers, so an equal-looking copy elsewhere in the scene would not
// pass.
TEST(SceneContent, TheFirstSceneCarriesTheAppObject)
{
    // Declared before the app, so it is destroyed after it: the folder is removed only once the
    // program has shut down.
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    EXPECT_EQ(LoadGame::GetActiveSceneName(), "CustomizeGame");
    EXPECT_EQ(LoadGame::GetActiveScene(), 0);
    GameObject* appObject = GameObject::Find(AppObject::NAME);
    ASSERT_NE(appObject, nullptr);
    EXPECT_TRUE(appObject->keptAlive());
    EXPECT_EQ(Overseer::instance.get(), appObject->GetComponent<Overseer>());
    EXPECT_EQ(Lang::instance.get(), appObject->GetComponent<Lang>());
    EXPECT_EQ(AudioManager::instance.get(), appObject->GetComponent<AudioManager>());
    EXPECT_EQ(Overseer::instance->Ads(), appObject->GetComponent<AdsService>());
    EXPECT_NE(appObject->GetComponent<AudioSource>(), nullptr);
    // ServicesApp clears the log before opening, so this covers the startup of this test alone.
    EXPECT_FALSE(Log::Contains("ERROR"));
}

TEST(SceneContent, TheMainCanvasHoldsTheDialogSetByNameUnderTheTopBar)
{
    DataFolder data;
    ServicesApp app(data);
    GameObject* canvas = GameObject::FindWithTag(Overseer::MAIN_CANVAS_TAG);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name(), "Canvas");
    EXPECT_NE(canvas->GetComponent<Canvas>(), nullptr);
    Animator* animator = canvas->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasParameter("GameOver"));

    // The dialogs are switched off, and GameObject::Find sees only switched-on objects, so they
    // are reached through their parent's transform.
    Transform* dialogs = canvas->transform().Find("Dialogs");
    ASSERT_NE(dialogs, nullptr);
    Overseer& overseer = *Overseer::instance;
    auto named = [&](const char* name) -> GameObject& {
        Transform* child = dialogs->Find(name);
        EXPECT_NE(child, nullptr) << name;
        return child->gameObject();
    };
    // Three of the dialogs carry the same MessagePanel type; only the object's name shows that two
    // references were not swapped.
    EXPECT_EQ(overseer.quitPanel.get(), named("QuitPanel").GetComponent<MessagePanel>());
    EXPECT_EQ(overseer.messagePanel.get(), named("MessagePanel").GetComponent<MessagePanel>());
    EXPECT_EQ(overseer.confirmPanel.get(), named("ConfirmPanel").GetComponent<MessagePanel>());
    EXPECT_EQ(overseer.popup.get(), named("Popup").GetComponent<Popup>());
    EXPECT_NE(named("SettingsPanel").GetComponent<SettingsPanel>(), nullptr);
    // A popup with this flag set is gone after its first run, but the Overseer shows this same one
    // for every message.
    EXPECT_FALSE(overseer.popup->destroy);
    for (size_t i = 0; i < dialogs->childCount(); ++i)
        EXPECT_FALSE(dialogs->GetChild(i)->gameObject().activeSelf())
            << dialogs->GetChild(i)->gameObject().name();
    // The language and music buttons lie over every dialog.
    const Transform& root = canvas->transform();
    // Siblings stack in child order, so the last child lies on top.
    EXPECT_EQ(root.GetChild(root.childCount() - 1)->gameObject().name(), "TopBar");

    MessagePanel* player = overseer.messagePanel.get();
    Transform* image = player->transform().Find("Card/Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(player->playerImage.get(), image->gameObject().GetComponent<Image>());
    EXPECT_TRUE(player->playerName);
    // These two ask something and need both answers; the player panel above is checked for its
    // picture and name instead.
    for (MessagePanel* question : {overseer.quitPanel.get(), overseer.confirmPanel.get()}) {
        EXPECT_TRUE(question->acceptButton);
        EXPECT_TRUE(question->declineButton);
        EXPECT_TRUE(question->message);
    }
}

TEST(SceneContent, LanguageAndMusicButtonsAreTaggedAndNamed)
{
    DataFolder data;
    ServicesApp app(data);
    std::vector<std::string> names;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Lang::LANGUAGE_BUTTON_TAG)) {
        EXPECT_NE(go->GetComponent<Button>(), nullptr);
        names.push_back(go->name());
    }
    // Sorting makes the check independent of the order of the search, while a missing, extra or
    // doubled button still fails it.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Polish", "Russian"}));
    EXPECT_NE(GameObject::FindWithTag(AudioManager::MUTE_BUTTON_TAG), nullptr);
}

} // namespace
