#include "setup/GameSettings.h"

#include "setup/HouseTasks.h"

#include "match/MatchRecord.h"
#include "match/Player.h"
#include "match/SavedMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Bounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Utf8.h"
#include "platform/system/File.h"
#include "platform/system/RecordReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/CanvasOverlay.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/TranslatedText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

void GameSettings::Awake()
{
    // A second instance removes its own object and leaves the first in place.
    if (instance && instance.get() != this)
        Object::Destroy(&gameObject());
    else
        instance = this;
    RefreshContinue();
}

void GameSettings::Tell(const std::string& key, PhraseArgs args, float seconds)
{
    if (Overseer* overseer = context.overseer)
        overseer->ShowPhrasePopup(context.lang, key, std::move(args), seconds);
}

std::string GameSettings::CheckNames(const std::vector<std::string>& names)
{
    return FirstNameProblem(names).key;
}

GameSettings::NameCheck GameSettings::FirstNameProblem(const std::vector<std::string>& names)
{
    if (names.size() < static_cast<size_t>(Bounds::MIN_PLAYERS)) return {"NeedMorePlayers", {}, 0};
    if (names.size() > static_cast<size_t>(Bounds::MAX_PLAYERS))
        return {"TooManyPlayers", {{"count", Bounds::MAX_PLAYERS}}, 0};
    // All the tests for one player before any for the next.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (name.empty()) return {"EveryoneNeedsName", {}, i};
        if (!Utf8::IsValid(name)) return {"NameNotText", {}, i}; // from the command line
        if (Utf8::CodePointCount(name) > Bounds::MAX_NAME_CHARS)
            return {"NameTooLong", {{"count", Bounds::MAX_NAME_CHARS}}, i};
        if (name.front() == ' ') return {"WrongName", {}, i};
        if (std::count(names.begin(), names.end(), name) > 1) return {"NamesRepeat", {}, i};
    }
    return {};
}

GameData GameSettings::NewRecord(const std::vector<std::string>& names, const std::string& map,
                                 int gameMode)
{
    std::vector<MatchPlayer> players;
    std::vector<Color> taken;
    for (const std::string& name : names) {
        const Color color = Player::RandomColor(taken);
        taken.push_back(color);
        players.push_back({name, color.r, color.g, color.b, color.a});
    }
    // As a match begun on the screen: the board draws the fields they take when it opens.
    return SavedMatch::NewMatch(std::move(players), 0, map, static_cast<MatchMode>(gameMode), {},
                                TasksToMixIn());
}

// ---------------------------------------------------------------- the saved match file

std::vector<std::string> GameSettings::TasksToMixIn()
{
    if (!Overseer::GetOption(HouseTasks::MIX_KEY, false)) return {};
    return HouseTasks::Load(HouseTasks::Path()).tasks;
}

std::string GameSettings::PlayersPath()
{
    return Application::persistentDataPath() + PLAYERS_FILE_NAME;
}

void GameSettings::RememberPlayers(const GameData& record)
{
    // A match record at its start: the same checked format as the saved match.
    if (Application::isDataReadOnly()) return;
    if (GameData::IsNewerFile(PlayersPath())) {
        Log::Info("The players file " + PlayersPath() +
                  " is a newer version of the game's; it is " +
                  "kept as it is, and these players are not remembered");
        return;
    }
    GameData players = record;
    std::fill(players.fieldNR.begin(), players.fieldNR.end(), 0);
    std::fill(players.turnsToMiss.begin(), players.turnsToMiss.end(), 0);
    players.activePlayer = 0;
    players.winnerId = 0;
    // The group's tasks are drawn onto fields when the board opens, and live in their own
    // file: the players file keeps who played, where and how, never this match's draw.
    players.houseTaskField.clear();
    players.houseTaskText.clear();
    std::string error;
    if (!File::WriteAllBytes(PlayersPath(), players.ToBytes(), &error))
        Log::Warning("The players can't be remembered in " + PlayersPath() + ": " + error);
}

void GameSettings::RecallLastChoice()
{
    // Takes just the board and the mode from the file; RestorePlayers reads the same file again
    // for the rows.
    if (!File::Exists(PlayersPath())) return;
    auto record = GameData::FromBytes(SavedMatch::LoadFile(PlayersPath()));
    if (!record) return; // RestorePlayers says so
    // A board since taken away leaves today's choice.
    if (fieldsOfBoard && fieldsOfBoard(record->map) > 0) selectedMap = record->map;
    // A mode other than 0 or 1 is ignored and the current one stays.
    if (record->gameMode == 0 || record->gameMode == 1) gameMode = record->gameMode;
}

void GameSettings::RestorePlayers()
{
    if (!scrollPanelContent || RowCount() > 0 || !File::Exists(PlayersPath())) return;
    std::string error;
    bool newer = false;
    auto record = GameData::FromBytes(SavedMatch::LoadFile(PlayersPath()), &error, &newer);
    if (!record && newer) {
        Log::Info("The remembered players in " + PlayersPath() + " were " +
                  std::string(RecordReader::NEWER_VERSION) +
                  "; the list starts empty and the file stays as it is");
        return;
    }
    if (!record) {
        // Kept aside, so nothing is lost; the next match begun here writes a sound file.
        const std::string aside = DamagedCopyPath(PlayersPath());
        std::error_code moved;
        std::filesystem::rename(PlayersPath(), aside, moved);
        Log::Warning(
            "The remembered players in " + PlayersPath() + " can't be read (" + error +
            "); the list starts empty" +
            (moved ? " and the file stays where it is" : "; the file is kept as " + aside));
        Tell(PLAYERS_NOT_REMEMBERED, {}, NEWS_SECONDS);
        return;
    }
    for (int i = 0; i < record->playerCount() && RowCount() < Bounds::MAX_PLAYERS; ++i)
        RestoreRow(*record, static_cast<size_t>(i));
    if (addButton) addButton->interactable = RowCount() < Bounds::MAX_PLAYERS;
}

void GameSettings::RestoreRow(GameData& record, size_t i)
{
    GameObject* row = Instantiate(playerSettingsTemplate, &scrollPanelContent->transform());
    Player* player = row ? row->GetComponent<Player>() : nullptr;
    if (!player) return;
    if (auto* name = row->GetComponentInChildren<InputField>()) name->SetText(record.playerName[i]);
    player->playerName = record.playerName[i];
    player->SetColor({record.red[i], record.green[i], record.blue[i], record.alpha[i]});
    player->SetPhotoFromPng(std::move(record.photo[i]));
    if (Transform* picture = row->transform().Find(ROW_PHOTO_CHILD))
        if (auto* image = picture->gameObject().GetComponent<Image>())
            image->sprite = player->photo;
}

std::string GameSettings::SavePath()
{
    // When saveDirectory is set it is used whole as the path of the file, with no file name added.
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
    // Anything under the name, a symlink (even a loop or a dangling one) included, is taken.
    auto taken = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::symlink_status(path, error).type() !=
               std::filesystem::file_type::not_found;
    };
    // For a save called "match" the tries are "match.damaged", "match.damaged-2",
    // "match.damaged-3" and so on until a name is free, so earlier copies aren't overwritten.
    std::string path = savePath + ".damaged";
    for (int n = 2; taken(path); ++n)
        path = savePath + ".damaged-" + std::to_string(n);
    return path;
}

// ---------------------------------------------------------------- rows

int GameSettings::RowCount()
{
    // Searched afresh on each call, so there is no counter to keep in step. DestroyObject switches
    // a row off before it calls RemovePlayer, which then sees the reduced count.
    return static_cast<int>(GameObject::FindGameObjectsWithTag(PLAYER_ROW_TAG).size());
}

void GameSettings::AddPlayer()
{
    if (ReuseRowFromEnter()) return;
    AddRow();
}

GameObject* GameSettings::AddRow()
{
    if (continueButton) continueButton->interactable = false;
    if (!scrollPanelContent || RowCount() >= Bounds::MAX_PLAYERS) return nullptr;
    GameObject* row = Instantiate(playerSettingsTemplate, &scrollPanelContent->transform());
    if (addButton) addButton->interactable = RowCount() < Bounds::MAX_PLAYERS;
    // The new player types their name next, so the keyboard goes to it at once; a player at
    // the keys or the pad finds the focus there too.
    if (InputField* name = row ? row->GetComponentInChildren<InputField>() : nullptr)
        FocusNavigator::GiveKeyboard(*name);
    return row;
}

// A row with no name typed and no photo taken holds nothing to lose.
bool GameSettings::Untouched(const GameObject& row)
{
    const InputField* name = row.GetComponentInChildren<InputField>();
    const Player* player = row.GetComponent<Player>();
    return !(name && !name->text().empty()) && !(player && player->hasPhoto());
}

void GameSettings::DropRow(GameObject& row)
{
    row.SetActive(false); // uncounted at once; gone at the end of the frame
    Object::Destroy(&row);
    RemovePlayer();
}

// The row Enter opened after a name, while nobody has typed in it or taken its photo.
GameObject* GameSettings::UntouchedRowFromEnter() const
{
    GameObject* row = rowFromEnter.get();
    if (!row || row->isDestroyPending() || !row->activeSelf() || !Untouched(*row)) return nullptr;
    return row;
}

// Enter after a name opens the next row; a player who then presses "+ Add a player" out of
// habit means that row, not a second empty one that would stop the start.
bool GameSettings::ReuseRowFromEnter()
{
    GameObject* row = UntouchedRowFromEnter();
    rowFromEnter = nullptr;
    if (!row) return false;
    FocusNavigator::GiveKeyboard(*row->GetComponentInChildren<InputField>());
    return true;
}

// Nobody took up the row Enter offered: the match starts without it rather than asking for
// a name nobody meant to give.
void GameSettings::DropRowFromEnter()
{
    GameObject* row = UntouchedRowFromEnter();
    rowFromEnter = nullptr;
    if (row && RowCount() > 1) DropRow(*row);
}

void GameSettings::RemovePlayer()
{
    const int rows = RowCount();
    if (addButton) addButton->interactable = rows < Bounds::MAX_PLAYERS;
    if (rows <= 1) RefreshContinue();
}

void GameSettings::RemoveRow(GameObject& row)
{
    DestroyRemovedRow(); // only the last one can be brought back
    const int index = row.transform().GetSiblingIndex();
    // Switched off first, so the count of rows no longer sees it.
    row.SetActive(false);
    removedRow = &row;
    RemovePlayer();
    FocusNearRemovedRow(index);
    if (GameObject* notice = undoNotice.get()) {
        notice->SetActive(true);
        StartTask(ForgetRemovedRow());
    }
}

void GameSettings::NameEntered(GameObject& row)
{
    if (!scrollPanelContent || row.transform().parent() != &scrollPanelContent->transform()) return;
    // On a touch screen Enter is the on-screen keyboard's own key that puts it away: the typing
    // ends there, unless the player walks the screen by keys.
    if (FocusNavigator* keys = FocusNavigator::current();
        Input::fingerPresses() && !(keys && keys->ringShown()))
        return;
    const Transform& list = scrollPanelContent->transform();
    auto nameOf = [](GameObject& r) { return r.GetComponentInChildren<InputField>(); };
    // The next shown row after this one takes the typing.
    bool after = false;
    for (size_t i = 0; i < list.childCount(); ++i) {
        GameObject& each = list.GetChild(i)->gameObject();
        if (&each == &row) {
            after = true;
            continue;
        }
        if (!after || !each.activeSelf()) continue;
        if (InputField* next = nameOf(each)) {
            FocusNavigator::GiveKeyboard(*next);
            return;
        }
    }
    InputField* name = nameOf(row);
    const bool named = name && !name->text().empty();
    if (named && RowCount() < Bounds::MAX_PLAYERS) {
        rowFromEnter = AddRow();
        return;
    }
    if (Untouched(row) && RowCount() > 1) DropRow(row);
    if (FocusNavigator* keys = FocusNavigator::current(); keys && startButton)
        keys->FocusFromKeys(startButton.get());
}

void GameSettings::UndoRemove()
{
    GameObject* row = removedRow.get();
    if (GameObject* notice = undoNotice.get()) notice->SetActive(false);
    removedRow = nullptr;
    if (!row || row->isDestroyPending()) return;
    if (RowCount() >= Bounds::MAX_PLAYERS) { // the place was taken meanwhile
        Object::Destroy(row);
        return;
    }
    row->SetActive(true);
    if (continueButton) continueButton->interactable = false;
    if (addButton) addButton->interactable = RowCount() < Bounds::MAX_PLAYERS;
}

FrameTask GameSettings::ForgetRemovedRow()
{
    Ref<GameObject> row = removedRow;
    co_await Seconds(UNDO_SECONDS);
    if (removedRow.get() != row.get()) co_return; // undone, or a later removal took its place
    DestroyRemovedRow();
}

void GameSettings::DestroyRemovedRow()
{
    if (GameObject* row = removedRow.get()) Object::Destroy(row);
    removedRow = nullptr;
    if (GameObject* notice = undoNotice.get()) notice->SetActive(false);
}

void GameSettings::FocusNearRemovedRow(int index)
{
    FocusNavigator* keys = FocusNavigator::current();
    if (!keys || !keys->ringShown() || !scrollPanelContent) return;
    const Transform& list = scrollPanelContent->transform();
    Selectable* next = nullptr;
    auto removeOf = [&](int i) -> Selectable* {
        if (i < 0 || i >= static_cast<int>(list.childCount())) return nullptr;
        GameObject& row = list.GetChild(static_cast<size_t>(i))->gameObject();
        Transform* remove = row.activeSelf() ? row.transform().Find("Remove") : nullptr;
        return remove ? remove->gameObject().GetComponent<Selectable>() : nullptr;
    };
    for (int i = index; i < static_cast<int>(list.childCount()) && !next; ++i)
        next = removeOf(i);
    for (int i = index - 1; i >= 0 && !next; --i)
        next = removeOf(i);
    if (!next) next = addButton.get();
    if (next) keys->Focus(next);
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
    DropRowFromEnter();
    std::vector<GameObject*> rows = GameObject::FindGameObjectsWithTag(PLAYER_ROW_TAG);
    if (rows.empty()) {
        Tell("NeedMorePlayers");
        return;
    }
    players.clear();
    std::vector<std::string> names;
    for (GameObject* row : rows) {
        Player* player = row->GetComponent<Player>();
        players.emplace_back(player);
        names.push_back(player ? player->playerName : std::string());
    }
    if (NameCheck problem = FirstNameProblem(names); !problem.key.empty()) {
        if (problem.key == "WrongName") {
            const char first = names[problem.index].front();
            Log::Info("First letter: " + std::string(1, first) +
                      " (int: " + std::to_string(static_cast<unsigned char>(first)) + ")");
        }
        Tell(problem.key, std::move(problem.args));
        return;
    }

    gameData = RecordFromRows();
    if (SaveExists())
        AskBeforeReplacingTheSave();
    else
        LoadNewMatch();
}

void GameSettings::AskBeforeReplacingTheSave()
{
    Overseer* overseer = context.overseer;
    if (!overseer) return;
    overseer->ShowConfirmPhrase("SaveOverwrite", [self = Ref<GameSettings>(this), overseer] {
        GameSettings* settings = self.get();
        if (!settings) return;
        File::Delete(SavePath());
        // The question is answered; the loading overlay takes its place.
        if (overseer->confirmPanel) overseer->confirmPanel->gameObject().SetActive(false);
        settings->LoadNewMatch();
    });
}

GameData GameSettings::RecordFromRows() const
{
    std::vector<MatchPlayer> rows;
    for (const Ref<Player>& ref : players) {
        MatchPlayer row;
        if (Player* player = ref.get()) {
            row.name = player->playerName;
            const Color c = player->GetColor();
            row = {row.name, c.r, c.g, c.b, c.a};
            if (player->hasPhoto())
                if (const std::vector<uint8_t>* png = player->PhotoPng())
                    row.photo = std::make_shared<const std::vector<uint8_t>>(*png);
        }
        rows.push_back(std::move(row));
    }
    // The board draws the fields they take when it opens.
    return SavedMatch::NewMatch(std::move(rows), 0, selectedMap, static_cast<MatchMode>(gameMode),
                                {}, TasksToMixIn());
}

void GameSettings::LoadNewMatch()
{
    RememberPlayers(*gameData);
    ShowLoadingScreen();
    MatchRecord::Leave(*gameData);
    LoadGame::LoadScene(selectedMap, true, context.overseer);
}

// ---------------------------------------------------------------- continuing

std::string GameSettings::MissingBoard(const GameData& record)
{
    // An empty result means the board's scene exists; otherwise the board's name comes back, ready
    // for the note and the popup.
    return SceneManager::GetSceneByName(record.map) ? std::string() : record.map;
}

std::string GameSettings::RecordProblem(const GameData& record)
{
    // The menu is a scene too, so the test for a missing board alone wouldn't turn it down.
    if (record.map == LoadGame::MENU_SCENE) return "the menu is not a board";
    // With no fieldsOfBoard callback, or a count of 0 for the board, there is nothing to measure
    // against and the record passes.
    const int fields = fieldsOfBoard ? fieldsOfBoard(record.map) : 0;
    return fields > 0 ? record.ProblemOnBoard(fields) : std::string();
}

void GameSettings::RefreshContinue()
{
    std::string phrase, board;
    bool newer = false;
    if (SaveExists()) {
        auto record = GameData::FromBytes(SavedMatch::LoadFile(SavePath()), nullptr, &newer);
        if (record) board = MissingBoard(*record);
        if (!board.empty()) phrase = "SaveNeedsBoard";
        if (newer) phrase = SAVE_FROM_NEWER_GAME;
    }
    if (continueButton) continueButton->interactable = SaveExists() && phrase.empty();
    ShowContinueNote(phrase, {{"board", board}});
}

void GameSettings::ShowMissingBoard(const std::string& board)
{
    ShowContinueNote(board.empty() ? "" : "SaveNeedsBoard", {{"board", board}});
}

void GameSettings::ShowContinueNote(const std::string& phrase, PhraseArgs args)
{
    Text* note = continueNote.get();
    if (!note) return;
    // The note takes the caption's place on the button.
    for (Text* caption :
         note->transform().parent()->gameObject().GetComponentsInChildren<Text>(true))
        if (caption != note) caption->gameObject().SetActive(phrase.empty());
    if (!phrase.empty()) {
        // Read again when the language changes, where the screen gave the note a translation.
        if (auto* translated = note->gameObject().GetComponent<TranslatedText>()) {
            translated->phraseName = phrase;
            translated->args = std::move(args);
            translated->SetText();
        } else {
            note->text = context.lang ? context.lang->getString(phrase, args) : phrase;
        }
    }
    note->gameObject().SetActive(!phrase.empty());
}

void GameSettings::Continue()
{
    ShowLoadingScreen();
    gameData = SavedMatch::LoadForContinue();
    if (!gameData && GameData::IsNewerFile(SavePath())) {
        // The newer game's match, kept for it as it is.
        RemoveLoadingScreen();
        RefreshContinue();
        Tell(SAVE_FROM_NEWER_GAME);
        return;
    }
    if (!gameData) {
        CantContinue();
        return;
    }
    // A board that is not installed may come back: the save is kept as it is.
    if (std::string missing = MissingBoard(*gameData); !missing.empty()) {
        Log::Warning("The saved match is played on the board '" + missing +
                     "', which is not installed; it is kept for when the board is back");
        gameData.reset();
        RemoveLoadingScreen();
        if (continueButton) continueButton->interactable = false;
        ShowMissingBoard(missing);
        Tell("SaveNeedsBoard", {{"board", missing}});
        return;
    }
    if (std::string problem = RecordProblem(*gameData); !problem.empty()) {
        Log::Warning("The saved match can't be continued on its board: " + problem);
        CantContinue();
        return;
    }
    MatchRecord::Leave(*gameData);
    LoadGame::LoadScene(gameData->map, true, context.overseer);
}

void GameSettings::CantContinue()
{
    gameData.reset();
    RemoveLoadingScreen();
    const std::string path = SavePath();
    if (File::Exists(path) && !File::IsReadOnly(path)) {
        const std::string aside = DamagedCopyPath(path);
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        if (error)
            Log::Warning("The saved match couldn't be moved aside: " + error.message());
        else
            Log::Info("The saved match can't be resumed; it is kept as " + aside);
    }
    Tell(SAVE_DAMAGED);
    if (continueButton) continueButton->interactable = false;
}

// ---------------------------------------------------------------- the loading overlay

void GameSettings::ShowLoadingScreen()
{
    GameObject* canvas = mainCanvas.get();
    GameObject* screen = canvas ? Instantiate(loadingScreen) : nullptr;
    if (!screen) return;
    CanvasOverlay::LayOver(*screen, *canvas);
    overlay = screen;
}

void GameSettings::RemoveLoadingScreen()
{
    // Does nothing when no overlay went up, so the failure paths can call it without asking first.
    if (GameObject* screen = overlay.get()) Object::Destroy(screen);
    overlay.Reset();
}
