/*
 * Changes scenes, first showing an advert and saving the options on the paths that want them, and
 * reports the active scene.
 */
#include "services/LoadGame.h"

#include "platform/core/SceneManager.h"
#include "services/AdsService.h"
#include "services/Overseer.h"

namespace {
void ShowAd()
{
    // Without an Overseer or its adverts service the scene change simply goes on with no advert.
    if (Overseer* overseer = Overseer::instance.get())
        if (AdsService* ads = overseer->Ads()) ads->ShowAd();
}
} // namespace

void LoadGame::LoadScene(const std::string& name, bool showAd)
{
    if (showAd) ShowAd();
    Overseer::SaveOptions();
    SceneManager::LoadScene(name);
}

void LoadGame::Menu()
{
    ShowAd();
    Overseer::SaveOptions();
    SceneManager::LoadScene(MENU_SCENE);
}

void LoadGame::Customize()
{
    SceneManager::LoadScene(MENU_SCENE);
}

int LoadGame::GetActiveScene()
{
    return SceneManager::GetActiveScene().buildIndex;
}

std::string LoadGame::GetActiveSceneName()
{
    return SceneManager::GetActiveScene().name;
}
