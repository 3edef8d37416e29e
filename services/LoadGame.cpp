/*
 * Changes scenes through SceneManager along two parallel routes. One works on the Overseer it is
 * handed and leaves out the advert and the options write when that is null; the other goes through
 * Overseer's static helpers.
 */
#include "services/LoadGame.h"

#include "platform/core/SceneManager.h"
#include "services/AdsService.h"
#include "services/Overseer.h"

namespace {
void ShowAd(Overseer* app)
{
    // A null app or one without an ads service ends here quietly, so the scene change still goes
    // ahead.
    if (AdsService* ads = app ? app->Ads() : nullptr) ads->ShowAd();
}
} // namespace

void LoadGame::LoadScene(const std::string& name, bool showAd, Overseer* app)
{
    if (showAd) ShowAd(app);
    if (app) app->WriteOptions();
    SceneManager::LoadScene(name);
}

void LoadGame::Menu(Overseer* app)
{
    LoadScene(MENU_SCENE, true, app);
}

void LoadGame::LoadScene(const std::string& name, bool showAd)
{
    if (showAd) Overseer::ShowAdvert();
    Overseer::SaveOptions();
    SceneManager::LoadScene(name);
}

void LoadGame::Menu()
{
    LoadScene(MENU_SCENE, true);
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
