#include "setup/GameSettings.h"

#include "match/MatchRecord.h"
#include "match/Player.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "services/CanvasOverlay.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
void ShowPopup(const char* key)
{
    if (Overseer::instance)
        Overseer::instance->ShowPopup(Lang::Phrase(key), GameSettings::POPUP_SECONDS);
}
} // namespace

void GameSettings::Awake()
{
    if (instance && instance.get() != this)
        Object::Destroy(&gameObject());
    else
        instance = this;
    if (continueButton) continueButton->interactable = SaveExists();
}

std::string GameSettings::CheckNames(const std::vector<std::string>& names)
{
    size_t index = 0;
    return NameProblem(names, index);
}

std::string GameSettings::NameProblem(const std::vector<std::string>& names, size_t& index)
{
    if (names.empty()) return "NeedMorePlayers";
    // All three tests for one player before any for the next.
    for (index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        if (name.empty()) return "EveryoneNeedsName";
        if (name.front() == ' ') return "WrongName";
        if (std::count(names.begin(), names.end(), name) > 1) return "NamesRepeat";
    }
    return {};
}

GameData GameSettings::NewRecord(const std::vector<std::string>& names, const std::string& map,
                                 int gameMode)
{
    GameData record(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        record.playerName[i] = names[i];
        const Color color = Player::RandomColor();
        record.red[i] = color.r;
        record.green[i] = color.g;
        record.blue[i] = color.b;
        record.alpha[i] = color.a;
    }
    record.map = map;
    record.gameMode = gameMode;
    return record;
}

// ---------------------------------------------------------------- the saved match file

std::string GameSettings::SavePath()
{
    return Overseer::saveDirectory.empty()
               ? Application::persistentDataPath() + Overseer::SAVE_FILE_NAME
               : Overseer::saveDirectory;
}

bool GameSettings::SaveExists()
{
    return File::Exists(SavePath());
}

std::string GameSettings::DamagedCopyPath(const std::string& savePath)
{
    std::string path = savePath + ".damaged";
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = savePath + ".damaged-" + std::to_string(n);
    return path;
}

// ---------------------------------------------------------------- rows

void GameSettings::AddPlayer()
{
    if (continueButton) continueButton->interactable = false;
    if (!scrollPanelContent) return;
    Instantiate(playerSettingsTemplate, &scrollPanelContent->transform());
}

void GameSettings::RemovePlayer()
{
    const size_t rows = GameObject::FindGameObjectsWithTag(PLAYER_ROW_TAG).size();
    if (SaveExists() && rows <= 1 && continueButton) continueButton->interactable = true;
}

void GameSettings::SetMapName(const std::string& map)
{
    selectedMap = map;
}

void GameSettings::SetGameMode(int mode)
{
    gameMode = mode;
}

// ---------------------------------------------------------------- a new match

void GameSettings::StartGame()
{
    std::vector<GameObject*> rows = GameObject::FindGameObjectsWithTag(PLAYER_ROW_TAG);
    if (rows.empty()) {
        ShowPopup("NeedMorePlayers");
        return;
    }
    players.clear();
    std::vector<std::string> names;
    for (GameObject* row : rows) {
        Player* player = row->GetComponent<Player>();
        players.emplace_back(player);
        names.push_back(player ? player->playerName : std::string());
    }
    size_t index = 0;
    if (const std::string problem = NameProblem(names, index); !problem.empty()) {
        ShowPopup(problem.c_str());
        if (problem == "WrongName") {
            const char first = names[index].front();
            Log::Info("First letter: " + std::string(1, first) +
                      " (int: " + std::to_string(static_cast<unsigned char>(first)) + ")");
        }
        return;
    }

    gameData = RecordFromRows();
    if (SaveExists()) {
        Ref<GameSettings> self = this;
        if (Overseer::instance)
            Overseer::instance->ShowConfirmPanel(Lang::Phrase("SaveOverwrite"), [self] {
                GameSettings* settings = self.get();
                if (!settings) return;
                File::Delete(SavePath());
                // The question is answered; the loading overlay takes its place.
                if (Overseer::instance && Overseer::instance->confirmPanel)
                    Overseer::instance->confirmPanel->gameObject().SetActive(false);
                settings->LoadNewMatch();
            });
        return;
    }
    LoadNewMatch();
}

GameData GameSettings::RecordFromRows() const
{
    GameData record(static_cast<int>(players.size()));
    for (size_t i = 0; i < players.size(); ++i) {
        Player* player = players[i].get();
        if (!player) continue;
        record.playerName[i] = player->playerName;
        const Color c = player->GetColor();
        record.red[i] = c.r;
        record.green[i] = c.g;
        record.blue[i] = c.b;
        record.alpha[i] = c.a;
        if (player->hasPhoto()) {
            if (const std::vector<uint8_t>* png = player->PhotoPng()) record.photo[i] = *png;
        }
        record.fieldNR[i] = 0;
    }
    record.activePlayer = 0;
    record.winnerId = 0;
    record.map = selectedMap;
    record.gameMode = gameMode;
    return record;
}

void GameSettings::LoadNewMatch()
{
    ShowLoadingScreen();
    MatchRecord::Leave(*gameData);
    LoadGame::LoadScene(selectedMap, true);
}

// ---------------------------------------------------------------- continuing

void GameSettings::Continue()
{
    ShowLoadingScreen();
    gameData = Overseer::Load();
    // A record naming a board this build doesn't have (or the menu itself) can't be resumed
    // either.
    const SceneInfo* board = gameData ? SceneManager::GetSceneByName(gameData->map) : nullptr;
    if (board && board->buildIndex != 0) {
        MatchRecord::Leave(*gameData);
        LoadGame::LoadScene(gameData->map, true);
        return;
    }
    CantContinue();
}

void GameSettings::CantContinue()
{
    gameData.reset();
    RemoveLoadingScreen();
    const std::string path = SavePath();
    if (File::Exists(path)) {
        const std::string aside = DamagedCopyPath(path);
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        if (error)
            Log::Warning("The saved match couldn't be moved aside: " + error.message());
        else
            Log::Info("The saved match can't be resumed; it is kept as " + aside);
    }
    ShowPopup(SAVE_DAMAGED);
    if (continueButton) continueButton->interactable = false;
}

// ---------------------------------------------------------------- the loading overlay

void GameSettings::ShowLoadingScreen()
{
    GameObject* canvas = GameObject::FindWithTag(Overseer::MAIN_CANVAS_TAG);
    GameObject* screen = canvas ? Instantiate(loadingScreen) : nullptr;
    if (!screen) return;
    CanvasOverlay::LayOver(*screen, *canvas);
    overlay = screen;
}

void GameSettings::RemoveLoadingScreen()
{
    if (GameObject* screen = overlay.get()) Object::Destroy(screen);
    overlay.Reset();
}
