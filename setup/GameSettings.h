// The setup screen's controller: the player rows, the board and mode of a new match, starting it
// or continuing the saved one. It leaves the record of the next match in the match's slot
// (MatchRecord) for the board scene.
#pragma once

#include "match/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/FrameTask.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "services/GameContext.h"
#include "services/PhraseArg.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Button;
class Text;
class Player;

class GameSettings : public Component {
  public:
    static constexpr const char* PLAYER_ROW_TAG = "PlayerSettings";
    static constexpr const char* SAVE_DAMAGED = "SaveDamaged";
    static constexpr const char* PLAYERS_NOT_REMEMBERED = "PlayersNotRemembered";
    // The saved match is a newer version of the game's: kept, and not continued here.
    static constexpr const char* SAVE_FROM_NEWER_GAME = "SaveFromNewerGame";
    static constexpr float POPUP_SECONDS = 2;
    static constexpr float NEWS_SECONDS = 6; // something the players did not ask about
    // The players of the last match begun from here, shown again as rows: in the data folder.
    static constexpr const char* PLAYERS_FILE_NAME = "/Players.dat";
    static constexpr const char* ROW_PHOTO_CHILD = "Photo"; // a row's picture

    // ---- scene wiring
    Prefab playerSettingsTemplate;      // a player row: tagged "PlayerSettings", with a Player
    Ref<GameObject> scrollPanelContent; // new rows become its last children
    Prefab popupTemplate;               // kept for the scene; the dialogs show every message
    Prefab confirmPanelTemplate;        // kept for the scene; the dialogs ask every question
    Ref<Button> continueButton;         // interactable while a saved match can be resumed
    // Names the board a saved match needs, or says a newer game saved it; off otherwise.
    Ref<Text> continueNote;
    Ref<Button> addButton;      // interactable while there is room for another player
    Ref<Button> startButton;    // where Enter in the last name goes when no player is added
    Prefab loadingScreen;       // laid over the main canvas while a board loads
    Ref<GameObject> mainCanvas; // the screen's canvas, which the loading overlay covers
    Ref<GameObject> undoNotice; // "Player removed" with its Undo button; off otherwise
    static constexpr float UNDO_SECONDS = 6;

    static inline Ref<GameSettings> instance;
    // The app's dialogs, dictionary and sounds, handed in by the scene that builds the screen.
    GameContext context;
    // The fields (start included) of the board of that name, 0 when unknown; set by the scenes
    // that build the boards, so a saved record is checked against its board before it is played.
    static inline std::function<int(const std::string& map)> fieldsOfBoard;

    // The rows' players as the last start attempt found them, in list order.
    std::vector<Ref<Player>> players;

    // The record of the match being started or continued; none until a start attempt passes.
    std::optional<GameData> gameData;

    // A check a list of names fails: its phrase, the limit the phrase names, and the player.
    struct NameCheck {
        std::string key; // "" when the names can start a match
        PhraseArgs args;
        size_t index = 0;
    };
    // The first check a list of names fails, in the setup screen's order ("NeedMorePlayers",
    // "TooManyPlayers", then for each player in turn "EveryoneNeedsName", "NameNotText",
    // "NameTooLong", "WrongName", "NamesRepeat").
    static NameCheck FirstNameProblem(const std::vector<std::string>& names);
    // Its phrase key alone, or "" when the names can start a match.
    static std::string CheckNames(const std::vector<std::string>& names);
    // A new match's record for these players: random colours, no photos, everyone on the
    // start field, player 0 to throw first, and our tasks when they are mixed in.
    static GameData NewRecord(const std::vector<std::string>& names, const std::string& map,
                              int gameMode);

    // ---- the screen's controls
    void AddPlayer();
    // After a row is gone: with at most one row left, a saved match can be continued again.
    void RemovePlayer();
    // The row's remove button: the row goes from the list at once and for good after
    // UNDO_SECONDS, while the notice offers it back; the keyboard's focus stays in the list.
    void RemoveRow(GameObject& row);
    // Enter in the row's name: on to the next row's name; after the last, a new player while
    // this one has a name and there is room, else the start button (an untouched empty last
    // row goes: it holds nothing to lose). On a touch screen, where Enter puts the on-screen
    // keyboard away, only while the player walks the screen by keys.
    void NameEntered(GameObject& row);
    // Brings the row removed last back where it was, name, colour and photo as they were.
    void UndoRemove();
    GameObject* rowAwaitingRemoval() const { return removedRow.get(); }
    void SetMapName(const std::string& map);
    void SetGameMode(int mode);
    // Checks the rows, builds the record, asks before a saved match is replaced, loads the board.
    void StartGame();
    // Resumes the saved match on its own board. A file that can't be resumed is kept aside
    // (".damaged" next to it) and the players are told; a match whose board is not installed,
    // or that a newer version of the game saved, stays as it is, and the screen says why.
    void Continue();
    // The continue button on while a saved match can be resumed; the note names a missing board
    // or says that a newer version of the game saved the match.
    void RefreshContinue();

    const std::string& selectedMapName() const { return selectedMap; }
    int selectedGameMode() const { return gameMode; }
    // The loading overlay while it is up; null otherwise.
    GameObject* loadingOverlay() const { return overlay.get(); }
    // The players file's full path.
    static std::string PlayersPath();
    // Keeps the record's players (names, colours, photos) for the next time the screen opens.
    static void RememberPlayers(const GameData& record);
    // A row per remembered player; none, with a warning, from a file that can't be read.
    void RestorePlayers();
    // The board and mode of the remembered players' match, chosen again (before the screen
    // builds its choices); a board no longer installed leaves the default.
    void RecallLastChoice();
    // Where a damaged saved match is kept: next to it, never over an earlier one.
    static std::string DamagedCopyPath(const std::string& savePath);

  protected:
    void Awake() override;
    void Start() override { RestorePlayers(); }

  private:
    GameObject* AddRow(); // the new row, or none when the list is full
    static bool Untouched(const GameObject& row);
    void DropRow(GameObject& row);
    GameObject* UntouchedRowFromEnter() const;
    bool ReuseRowFromEnter();
    void DropRowFromEnter();
    // A short notice of the phrase, composed again when the language changes while it shows.
    void Tell(const std::string& key, PhraseArgs args = {}, float seconds = POPUP_SECONDS);
    GameData RecordFromRows() const;
    // The group's own tasks a new match mixes in (when its switch is on), fields not drawn yet.
    static std::vector<std::string> TasksToMixIn();
    // A remembered player's row; the photo's bytes move into the row's player.
    void RestoreRow(GameData& record, size_t index);
    // The question before a saved match is replaced by the new one.
    void AskBeforeReplacingTheSave();
    void LoadNewMatch();
    void ShowLoadingScreen();
    void RemoveLoadingScreen();
    void CantContinue();
    void ShowMissingBoard(const std::string& board);
    // A phrase in the continue button's place, or "" for its own caption.
    void ShowContinueNote(const std::string& phrase, PhraseArgs args);
    // The record's board when it is not installed, else "".
    static std::string MissingBoard(const GameData& record);
    // Why the record can't be played on its board, or "".
    static std::string RecordProblem(const GameData& record);
    static int RowCount();
    static std::string SavePath();
    static bool SaveExists();

    std::string selectedMap = GameData::DEFAULT_MAP;
    int gameMode = 0;
    FrameTask ForgetRemovedRow();
    void DestroyRemovedRow();
    // After a row went: the remove button now in its place, else the one above, else Add.
    void FocusNearRemovedRow(int index);

    Ref<GameObject> overlay;
    Ref<GameObject> removedRow;   // switched off, waiting for Undo
    Ref<GameObject> rowFromEnter; // the empty row Enter opened; "+ Add a player" reuses it
};
