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

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The services are reached through static instances, so each one is compared with the component
// found on the named object. A second app object that had taken over an instance would fail here,
// even though both objects carry the same components.
TEST(SceneContent, TheFirstSceneCarriesTheAppObject)
{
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
    // The ServicesApp constructor clears the log before it opens the game, so this covers only
    // what was logged since this start, not lines left by earlier tests.
    EXPECT_FALSE(Log::Contains("ERROR"));
}

TEST(SceneContent, TheMainCanvasHoldsTheDialogSetInOrder)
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

    Transform* dialogs = canvas->transform().Find("Dialogs");
    ASSERT_NE(dialogs, nullptr);
    // Four, and the setup screen's colour picker as a fifth.
    ASSERT_GE(dialogs->childCount(), 4u);
    // The position under Dialogs is the rule being checked: 0 quit, 1 message, 2 confirm, 3 popup.
    // Inserting or reordering a dialog in the builder breaks these lookups by index.
    Overseer& overseer = *Overseer::instance;
    EXPECT_EQ(overseer.quitPanel.get(),
              dialogs->GetChild(0)->gameObject().GetComponent<MessagePanel>());
    EXPECT_EQ(overseer.messagePanel.get(),
              dialogs->GetChild(1)->gameObject().GetComponent<MessagePanel>());
    EXPECT_EQ(overseer.confirmPanel.get(),
              dialogs->GetChild(2)->gameObject().GetComponent<MessagePanel>());
    EXPECT_EQ(overseer.popup.get(), dialogs->GetChild(3)->gameObject().GetComponent<Popup>());
    // The supervisor's popup is used again for later messages. With destroy set, it would be gone
    // after its first run.
    EXPECT_FALSE(overseer.popup->destroy);
    if (dialogs->childCount() >= 5) {
        EXPECT_EQ(overseer.colorPicker.get(),
                  dialogs->GetChild(4)->gameObject().GetComponent<PickerController>());
    }
    // The bound stays at 4 so that the optional colour picker is not included.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(dialogs->GetChild(i)->gameObject().activeSelf()) << i;

    // The message panel shows a player, so it is the one that needs a picture and a name. The path
    // is relative to the panel itself.
    MessagePanel* player = overseer.messagePanel.get();
    Transform* image = player->transform().Find("Card/Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(player->playerImage.get(), image->gameObject().GetComponent<Image>());
    EXPECT_TRUE(player->playerName);
    // Quit and confirm both ask something, so each needs its two answers and a text.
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
    // Sorting makes the comparison independent of the order in which tagged objects are found.
    // Comparing the whole list also catches a missing, extra or duplicate button.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Polish", "Russian"}));
    EXPECT_NE(GameObject::FindWithTag(AudioManager::MUTE_BUTTON_TAG), nullptr);
}

} // namespace
