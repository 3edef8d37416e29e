// Shows one match in a board scene and sends its actions: holds the MatchState, spawns a token
// per player of the match record, lays out the tokens that share a field, hands the state the
// die's throw, the tokens' arrivals and the message's button, shows what the state has become
// (walks, messages, the passing of the turn, the end) and saves it whenever it changes.
#pragma once

#include "match/GameData.h"
#include "match/MatchContext.h"
#include "match/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

class Animator;
class Button;
class Image;
class CameraController;
class Dice;
class Field;
class Player;
class MessagePanel;
class Popup;
class Ranking;
class Text;

class GameController final : public Component {
  public:
    static constexpr const char* RANKING_TAG = "Ranking";
    static constexpr const char* PULSE = "Pulse";
    static constexpr const char* NO_GAME_DATA = "Can't get game data!";
    static constexpr const char* FIELD_NULL = "Field null";
    static constexpr float FINISHED_POPUP_SECONDS = 2; // and who rests, told as the turn passes
    static constexpr float CAMERA_ZOOM_SPEED = 5;
    static constexpr const char* SWIPE_HINT_KEY = "SwipeHint";
    // The hint for a player at the keys or a pad, who never swipes.
    static constexpr const char* KEY_HINT_KEY = "KeyThrowHint";
    static constexpr const char* PAD_HINT_KEY = "PadThrowHint";
    // The coach line of a first turn; the key's hint instead while nobody has pointed.
    static constexpr const char* COACH_KEY = "CoachThrow";
    static constexpr const char* SWIPE_HARDER_KEY = "SwipeHarder";
    static constexpr float SAVE_FAILED_POPUP_SECONDS = 4;
    static constexpr const char* RESTS_KEY = "RestsThisTurn";

    // ---- scene wiring
    Prefab playerTemplate; // the token: Player, children "Photo" and "Base"
    Prefab messagePanelTemplate;
    Prefab confirmPanelTemplate;
    Ref<Button> diceButton;
    Ref<Animator> buttonAnimator; // bool "Pulse" makes the dice button pulse
    // The die pictured on the dice button: the face of the number thrown, IDLE_FACE while
    // the player is still to throw. May be empty.
    Ref<Image> diceFace;
    static constexpr int IDLE_FACE = 5;
    Ref<Dice> dice;
    std::vector<Ref<Player>> players; // index = player index, in the record's order
    Ref<Ranking> ranking;
    int maxPlayersInRow = 3; // at least 1
    Ref<Popup> popupMessage; // the hint shown at each press of the dice button
    // Shown on each player's first turn until their first throw: how throwing works.
    Ref<GameObject> coachLine;

    // What the board scene hands to every piece it builds; its match is this controller.
    MatchContext context;
    MatchState state;
    // The board's fields in the board file's order: [0] the start, the finish last.
    std::vector<Ref<Field>> fields;

    int turnNumber = 0; // counts the turns handed to a player in this sitting, the first one too
    // Who threw first in this match; a match resumed mid-way counts as begun by its first player.
    int starter = 0;
    Ref<Text> messageText;
    Ref<Text> diceButtonText;
    Ref<CameraController> cam;
    std::optional<GameData> gameData;
    int fieldsCount = 0;

    // The dice button's press: starts a throw.
    void Roll();
    FrameTask RollDice();
    // The die left the hand: the active player knows how to throw now.
    void DieThrown();
    // A swipe too short to throw: asks for a harder one, then the swipe hint comes back.
    void ThrowTooShort();
    // ---- the match's actions, as the pieces (or a player's own device) send them; each
    // returns whether the state took it (a player not on turn is refused).
    // The die settled on pips for player: that player's token walks.
    bool ThrowResult(int player, int pips);
    // The die's throw for whoever is on turn.
    void MoveActivePlayer(int pips) { ThrowResult(state.active, pips); }
    // A token's walk ended on its field.
    void Arrived(Player& token);
    // The message's button for player: a field sends on, or the turn passes.
    bool Confirm(int player);
    // The task's clock was started by player.
    bool StartClock(int player);
    // The running task clock has secondsLeft: kept for a save.
    void CountClock(float secondsLeft);
    // Shows the state as it stands, from its stage on: the tokens on their fields, then a
    // field that has not acted acts, a walk under way walks, a message shows. What Continue
    // does with a saved match; also for a state set from outside (tests, a player's device).
    void ShowState();
    // The tokens onto the fields the state has them on.
    void PlaceTokens();
    // A new match at once: the same players (names, colours, photos), board and mode, begun by
    // the player after this match's starter.
    void PlayAgain();
    // Lays out the tokens resting on the field with that number inside its square.
    void ArrangePlayersOnField(int fieldNumber);
    int GetFieldsCount() const { return fieldsCount; }
    Player* ActivePlayer() const;
    int activePlayer() const { return state.active; }
    int winner() const { return state.winner; }
    // The index of a token of this match, -1 for another.
    int IndexOf(const Player& token) const;
    // The match controller of the active scene, for drivers from outside the scene (the bot,
    // tests); the scene's own pieces are handed theirs.
    static GameController* InScene();
    static constexpr const char* OBJECT_NAME = "Game Controller";

    // After the fields have numbered themselves, before the ranking builds its rows.
    int ExecutionOrder() const override { return -100; }

    // One token's place in a layout of n tokens on a field (field-local units).
    struct Placement {
        Vector3 position;
        Vector3 scale;
    };
    static std::vector<Placement> Layout(int count, int maxPlayersInRow);

  private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Shows what the state has become after an action: a walk, a message, the next turn, the end.
    void Present();
    void StartWalk();
    // A field has been reached: saved as it is, then it acts.
    void ApplyField();
    // The landed field's message, with the button that sends Confirm; its clock when it has one.
    void ShowLandedMessage();
    // A dialog other than the field's message is open (the match's menu, its settings).
    bool DialogOverTheBoard() const;
    // True when such a dialog holds what Present would show; Present runs again once it closes.
    bool HeldByTheDialogs();
    FrameTask PresentWhenTheDialogsClose();
    // The turn has passed: who is home and who sat out (one popup), the dice button, the text.
    void TurnPassed();
    // Tokens of players the state has brought home leave the board.
    void ShowFinishers();
    void ShowTokenState();
    void SpawnPlayers();
    Player* SpawnToken(size_t i);
    // The token where the state has it: on its field, or home (hidden, on its ghost number).
    void PlaceToken(Player& player, size_t i);
    // A record that can't be played as it stands is mended: an active player who is home
    // hands on, a saved turn that can't be starts again.
    void MendTheTurn();
    // The turn as it stood: the dice button for a throw, or the walk, field or message.
    void ResumeTurn();
    void FinishGame();
    void SetDiceText(const std::string& text);
    // The label and the pictured die as shownThrow has them.
    void ShowThrowOnButton();
    void ShowDieFace();
    // "Ann – your throw!" for the active player.
    void ShowTurnText();
    // The dice button's text in the current language: whose turn, or the number thrown.
    std::string DiceText() const;
    void EnableDiceButton();
    void SaveMatch();
    // The record of the match as it stands (photos from the tokens, encoded once).
    GameData Record() const;
    void SaveDone(const std::string& failure);
    // The record's house tasks onto their fields; a new match draws the fields first.
    void PlaceHouseTasks();
    void DrawHouseTaskFields();
    void ShowCoachLine();
    // Shows the hint popup with the phrase of key, from the start of a run.
    void ShowHint(const char* key);
    // How to throw, for the way this press came: a swipe for a pointer, else the key or button
    // that throws (also to a player who has used no pointer at all).
    static const char* ThrowHintFor();
    static bool PlaysByPointer();
    FrameTask HintBackWhileTheDieWaits();

    // Someone of this match has thrown (in this sitting, or before it was saved): the coach
    // line has done its work.
    bool someoneThrew = false;
    int shownThrow = 0; // the number the dice button shows; 0: whose turn it is

    Ref<MessagePanel> landedMessage; // the panel showing the landed field's message
    bool landingHeld = false;        // a message or the end waits for the dialogs over the board
    std::string saveFailureShown; // the phrase key of the save failure last told; "" after a save
};
