// Drives one match in a board scene: spawns a token per player of the match record, lays out
// the tokens that share a field, runs the turns (dice button, die, walk, field), saves the
// record each time the turn passes and ends the match by its game mode.
#pragma once

#include "match/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

class Animator;
class Button;
class CameraController;
class Dice;
class Player;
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
    static constexpr const char* SWIPE_HARDER_KEY = "SwipeHarder";
    static constexpr float SAVE_FAILED_POPUP_SECONDS = 4;
    static constexpr const char* RESTS_KEY = "RestsThisTurn";

    // ---- scene wiring
    Prefab playerTemplate; // the token: Player, children "Photo" and "Base"
    Prefab messagePanelTemplate;
    Prefab confirmPanelTemplate;
    Ref<Button> diceButton;
    Ref<Animator> buttonAnimator; // bool "Pulse" makes the dice button pulse
    Ref<Dice> dice;
    std::vector<Ref<Player>> players; // index = player index, in the record's order
    Ref<Ranking> ranking;
    int maxPlayersInRow = 3; // at least 1
    Ref<Popup> popupMessage; // the hint shown at each press of the dice button
    // Shown on each player's first turn until their first throw: how throwing works.
    Ref<GameObject> coachLine;

    static inline Ref<GameController> instance;

    int activePlayer = 0;
    int turnNumber = 0; // counts the turns handed to a player in this sitting, the first one too
    // Who threw first in this match; a match resumed mid-way counts as begun by its first player.
    int starter = 0;
    Ref<Text> messageText;
    Ref<Text> diceButtonText;
    Ref<CameraController> cam;
    std::optional<GameData> gameData;
    int fieldsCount = 0;
    int playersFinished = 0;
    int winnerId = 0;

    // The dice button's press: starts a throw.
    void Roll();
    FrameTask RollDice();
    // The die left the hand: the active player knows how to throw now.
    void DieThrown();
    // A swipe too short to throw: asks for a harder one, then the swipe hint comes back.
    void ThrowTooShort();
    // The die settled on this number: the active token walks that far.
    void MoveActivePlayer(int fields);
    // Passes the turn to the next player who has not finished, and saves the match. A player
    // who must miss a turn is passed over once (told in a popup).
    void NextPlayer();
    // The lander and the leader trade places, one walk after the other; then the turn passes.
    void SwapPlaces(Player& lander, Player& leader);
    // A new match at once: the same players (names, colours, photos), board and mode, begun by
    // the player after this match's starter.
    void PlayAgain();
    // A token has reached the last field.
    void GameOver(Player& winner);
    // Lays out the tokens resting on the field with that number inside its square.
    void ArrangePlayersOnField(int fieldNumber);
    int GetFieldsCount() const { return fieldsCount; }
    Player* ActivePlayer() const;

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
    // NextPlayer, with a line of news the popup shows above who rests (a finisher's place):
    // one popup says both.
    void PassTurn(const std::string& news);
    int CountFields() const;
    void SpawnPlayers();
    void FinishGame();
    void SetDiceText(const std::string& text);
    // "Ann – your throw!" for the active player.
    void ShowTurnText();
    // The dice button's text in the current language: whose turn, or the number thrown.
    std::string DiceText() const;
    void EnableDiceButton();
    void SaveMatch();
    void SaveDone(const std::string& failure);
    // The record's house tasks onto their fields; a new match draws the fields first.
    void PlaceHouseTasks();
    void DrawHouseTaskFields();
    void ShowCoachLine();
    // Shows the hint popup with the phrase of key, from the start of a run.
    void ShowHint(const char* key);
    FrameTask HintBackWhileTheDieWaits();
    FrameTask SwapWalks(Ref<Player> lander, Ref<Player> leader);

    // Someone of this match has thrown (in this sitting, or before it was saved): the coach
    // line has done its work.
    bool someoneThrew = false;
    int shownThrow = 0; // the number the dice button shows; 0: whose turn it is

    std::string saveFailureShown; // the phrase key of the save failure last told; "" after a save
};
