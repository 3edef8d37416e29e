#include "match/GameController.h"

#include "board_view/CameraController.h"
#include "match/Dice.h"
#include "match/Field.h"
#include "match/GhostField.h"
#include "match/MatchRecord.h"
#include "match/Player.h"
#include "match/Podium.h"
#include "match/Ranking.h"
#include "match/SavedMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/media/PngCodec.h"
#include "platform/render/DieFaces.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Animator.h"
#include "platform/system/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogStack.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ComposedText.h"
#include "services/Lang.h"
#include "services/LoadGame.h"
#include "services/MessagePanel.h"
#include "services/Overseer.h"
#include "services/Popup.h"
#include "services/SoundEffects.h"
#include "services/TaskClock.h"
#include "services/TranslatedText.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {
Field* FieldAt(const std::vector<Ref<Field>>& fields, int n)
{
    return n >= 0 && n < static_cast<int>(fields.size()) ? fields[n].get() : nullptr;
}
} // namespace

GameController* GameController::InScene()
{
    // The one found last while it stays live, switched on and so named: finding it by name
    // walks the whole scene, a long walk on a board of a thousand fields, asked every frame.
    static Ref<GameController> found;
    if (GameController* kept = found.get(); kept && !kept->isDestroyPending()) {
        const GameObject& obj = kept->gameObject();
        if (obj.activeInHierarchy() && !obj.isDestroyPending() && obj.name() == OBJECT_NAME)
            return kept;
    }
    GameObject* obj = GameObject::Find(OBJECT_NAME);
    found = obj ? obj->GetComponent<GameController>() : nullptr;
    return found.get();
}

int GameController::IndexOf(const Player& token) const
{
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].get() == &token) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- creation and start-up

void GameController::Awake()
{
    context.match = this;
    if (GameObject* board = GameObject::FindWithTag(RANKING_TAG))
        ranking = board->GetComponent<Ranking>();
    if (Ranking* board = ranking.get()) board->match = this;
}

void GameController::OnDestroy()
{
    // The next screen may read the saved match: it finds the last turn's.
    Overseer::FlushSaves();
}

void GameController::Start()
{
    fieldsCount = static_cast<int>(fields.size());
    SpawnPlayers();
    if (!gameData) {
        // Nothing to play: back to the setup screen rather than an empty board.
        LoadGame::Customize();
        return;
    }
    // Each field with tokens once: a field shared by n tokens costs n moves, not n squared.
    std::set<int> occupied;
    for (const Ref<Player>& p : players)
        if (p && p->field) occupied.insert(p->field->number);
    for (int number : occupied)
        ArrangePlayersOnField(number);
    if (Button* button = diceButton.get())
        diceButtonText = button->gameObject().GetComponentInChildren<Text>();
    cam = CameraController::Main();
    if (Popup* hint = popupMessage.get()) hint->gameObject().SetActive(false);
    // A record in which everyone is home can't be played on (no saved match ends that way);
    // show how it ended instead of handing a finished player the die.
    if (state.stage == TurnStage::Over) {
        Log::Warning("Every player of the match has finished; the match is over");
        if (Button* button = diceButton.get()) button->interactable = false;
        FinishGame();
        return;
    }
    if (Text* label = diceButtonText.get())
        ComposedText::On(label->gameObject()).compose = [self = Ref<GameController>(this)] {
            return self ? self->DiceText() : std::string();
        };
    ++turnNumber;
    const bool fresh = std::all_of(state.players.begin(), state.players.end(),
                                   [](const MatchPlayer& p) { return p.field == 0; });
    starter = fresh ? state.active : 0;
    if (cam) cam->isEnabled = true;
    ShowTurnText();
    ResumeTurn();
}

void GameController::ResumeTurn()
{
    if (state.stage == TurnStage::AwaitingThrow) {
        EnableDiceButton();
        ShowCoachLine();
        return;
    }
    // Continued mid-turn: the same moment again, never a new throw.
    if (Button* button = diceButton.get()) button->interactable = false;
    if (state.thrown > 0) shownThrow = state.thrown;
    ShowThrowOnButton();
    someoneThrew = true;
    if (state.stage == TurnStage::FieldPending)
        ApplyField();
    else
        Present();
}

void GameController::SpawnPlayers()
{
    if (auto handed = MatchRecord::Take()) gameData = std::move(handed);
    if (!gameData) {
        Log::Info(NO_GAME_DATA);
        return;
    }
    GameData& record = *gameData;
    PlaceHouseTasks();
    players.assign(record.playerName.size(), nullptr);
    for (size_t i = 0; i < players.size(); ++i)
        players[i] = SpawnToken(i);
    std::vector<TrackField> track;
    for (const Ref<Field>& field : fields)
        track.push_back(field ? field->Rules() : TrackField{});
    state = SavedMatch::State(record, std::move(track));
    for (size_t i = 0; i < players.size(); ++i)
        if (Player* player = players[i].get()) PlaceToken(*player, i);
    // Every throw moves a token or passes the turn: a record still at its start has none.
    someoneThrew =
        state.active != 0 || std::any_of(state.players.begin(), state.players.end(),
                                         [](const MatchPlayer& p) { return p.field != 0; });
    MendTheTurn();
    SaveMatch();
}

Player* GameController::SpawnToken(size_t i)
{
    const GameData& record = *gameData;
    Field* startField = FieldAt(fields, 0);
    Vector3 at = startField ? startField->transform().position() : Vector3{};
    Quaternion turn = startField ? startField->transform().rotation() : Quaternion{};
    GameObject* token = Instantiate(playerTemplate, at, turn);
    Player* player = token ? token->GetComponent<Player>() : nullptr;
    if (!player) {
        Log::Error("The token template has no Player");
        return nullptr;
    }
    player->context = context;
    player->playerName = record.playerName[i];
    token->SetName(record.playerName[i]);
    player->SetColor({record.red[i], record.green[i], record.blue[i], record.alpha[i]});
    // Picture: from here on the token holds its bytes (the state shares them), the record none.
    player->SetPhotoFromPng(std::exchange(gameData->photo[i], std::nullopt));
    player->ShowPhoto();
    return player;
}

void GameController::PlaceToken(Player& player, size_t i)
{
    state.players[i].photo = player.SharedPhotoPng();
    player.turnsToMiss = state.players[i].turnsToMiss;
    const int n = state.players[i].field;
    if (state.players[i].finished) {
        player.finished = true;
        player.Hide();
        GhostField* ghost = player.gameObject().AddComponent<GhostField>();
        ghost->number = n;
        player.field = ghost;
        return;
    }
    Field* target = FieldAt(fields, n);
    if (!target) return;
    player.field = target;
    player.transform().SetParent(&target->transform(), true);
    player.Spawn(*target);
}

void GameController::MendTheTurn()
{
    // A record in which the active player has finished (or everyone has) can't come from a
    // match in play; carry on with someone who can still throw.
    const int count = state.playerCount();
    if (state.finishedCount() == count) {
        if (state.winner < 0) state.winner = 0;
        state.stage = TurnStage::Over;
        return;
    }
    if (state.active >= 0 && state.active < count && state.players[state.active].finished) {
        do
            state.active = (state.active + 1) % count;
        while (state.players[state.active].finished);
        state.stage = TurnStage::AwaitingThrow;
    }
    if (std::string why = state.Problem(); !why.empty()) {
        // A saved turn that can't be: the turn starts again, with nothing lost before it.
        Log::Warning("The saved turn can't be continued (" + why + "); the turn starts again");
        state.stage = TurnStage::AwaitingThrow;
        state.walks.clear();
        state.thrown = 0;
        state.offer = false;
    }
}

// ---------------------------------------------------------------- the group's own tasks

void GameController::PlaceHouseTasks()
{
    GameData& record = *gameData;
    if (record.houseTaskField.empty() && !record.houseTaskText.empty()) DrawHouseTaskFields();
    for (size_t i = 0; i < record.houseTaskField.size() && i < record.houseTaskText.size(); ++i) {
        if (Field* field = FieldAt(fields, record.houseTaskField[i])) {
            field->houseTask = record.houseTaskText[i];
            field->SetText();
        }
    }
}

void GameController::DrawHouseTaskFields()
{
    // The board's plain task fields, the finish left out: those that send a token on keep
    // their message, and number fields have none.
    std::vector<int> tasks;
    for (int n = 1; n < fieldsCount - 1; ++n) {
        Field* field = FieldAt(fields, n);
        if (field && field->kind == FieldKind::Task) tasks.push_back(n);
    }
    GameData& record = *gameData;
    RandomSource& draw = context.random ? *context.random : Engine::Get().random();
    draw.Shuffle(tasks);
    draw.Shuffle(record.houseTaskText);
    const size_t placed = std::min(tasks.size(), record.houseTaskText.size());
    record.houseTaskText.resize(placed);
    record.houseTaskField.assign(tasks.begin(), tasks.begin() + static_cast<long>(placed));
}

// ---------------------------------------------------------------- layout

std::vector<GameController::Placement> GameController::Layout(int count, int maxInRow)
{
    // Spreads count tokens over a square of side Field::size centred on the origin. Five tokens,
    // at most three in a row, side 200: two rows 100 high, three tokens at y 50 with x about -67,
    // 0 and 67, then two at y -50 with x -50 and 50.
    std::vector<Placement> out;
    if (count <= 0) return out;
    // A limit of 0 would divide by zero in the next lines.
    maxInRow = std::max(1, maxInRow);
    const float side = Field::size;
    int rows = count / maxInRow + (count % maxInRow ? 1 : 0);
    float rowHeight = side / static_cast<float>(rows);
    float perRow = static_cast<float>(count) / static_cast<float>(rows);
    // The larger of tokens per row and number of rows sets the size, so that tokens shrink for
    // whichever direction is more crowded. Five tokens in two rows give 2.5 against 2, so the
    // scale is Player::scale times 10 / 2.5, or 4; a lone token gets the full 10.
    float divisor = perRow > static_cast<float>(rows) ? perRow : static_cast<float>(rows);
    Vector3 tokenScale{Player::scale.x * 10 / divisor, Player::scale.y * 10 / divisor, 1};

    int left = count;
    for (int row = 0; row < rows; ++row) {
        int rowsLeft = rows - row;
        // Shares what is left among the remaining rows, rounding up, so earlier rows take the
        // extra tokens: seven in three rows become 3, 2, 2. As rows was rounded up from count /
        // maxInRow, k stays within maxInRow and is at least 1.
        int k = left / rowsLeft + (left % rowsLeft ? 1 : 0);
        float y = side / 2 - rowHeight / 2 - static_cast<float>(row) * rowHeight;
        float columnWidth = side / static_cast<float>(k);
        for (int j = 0; j < k; ++j) {
            float x = columnWidth / 2 - side / 2 + static_cast<float>(j) * columnWidth;
            out.push_back({{x, y, 0}, tokenScale});
        }
        left -= k;
    }
    return out;
}

void GameController::ArrangePlayersOnField(int fieldNumber)
{
    // Collected in the order of the players list, so tokens that share a field keep their order
    // whenever it is laid out again.
    std::vector<Player*> resting;
    for (const Ref<Player>& ref : players) {
        Player* p = ref.get();
        // The parent test leaves out tokens that have a field but don't stand on the board, such
        // as those SpawnPlayers gave a ghost field.
        if (p && p->field && p->field->number == fieldNumber && p->transform().parent())
            resting.push_back(p);
    }
    std::vector<Placement> places = Layout(static_cast<int>(resting.size()), maxPlayersInRow);
    for (size_t i = 0; i < resting.size(); ++i)
        resting[i]->ArrangeTo(places[i].position, places[i].scale, *this);
}

// ---------------------------------------------------------------- turns

Player* GameController::ActivePlayer() const
{
    if (state.active < 0 || state.active >= static_cast<int>(players.size())) return nullptr;
    return players[state.active].get();
}

void GameController::SetDiceText(const std::string& text)
{
    Player* active = ActivePlayer();
    Color c = active ? active->GetColor() : Color::white();
    if (Text* label = diceButtonText.get()) {
        label->color = Color::InkOn(c);
        label->text = text;
    }
    if (Button* button = diceButton.get())
        if (Image* image = button->gameObject().GetComponentInChildren<Image>()) image->color = c;
    ShowDieFace();
}

void GameController::ShowThrowOnButton()
{
    if (Text* label = diceButtonText.get()) label->text = DiceText();
    ShowDieFace();
}

void GameController::ShowDieFace()
{
    if (Image* die = diceFace.get())
        die->sprite = DieFaces::Face(shownThrow > 0 ? shownThrow : IDLE_FACE);
}

void GameController::ShowTurnText()
{
    // Reset first, or DiceText would still announce the last throw.
    shownThrow = 0;
    SetDiceText(DiceText());
}

std::string GameController::DiceText() const
{
    if (shownThrow > 0) return Lang::Phrase("YouThrew", {{"count", shownThrow}});
    Player* active = ActivePlayer();
    return active ? Lang::Phrase("Throws", {{"name", active->playerName}}) : std::string();
}

void GameController::EnableDiceButton()
{
    if (Button* button = diceButton.get()) button->interactable = true;
    if (Animator* animator = buttonAnimator.get()) animator->SetBool(PULSE, true);
}

void GameController::Roll()
{
    if (state.stage != TurnStage::AwaitingThrow) return;
    if (Animator* animator = buttonAnimator.get()) animator->SetBool(PULSE, false);
    // From the press on, a drag is a swipe for the die, never a pan.
    if (CameraController* camera = cam.get()) camera->isEnabled = false;
    ShowHint(ThrowHintFor());
    StartTask(RollDice());
}

void GameController::ShowCoachLine()
{
    // Only before the match's first throw, and never beside the swipe hint.
    const bool hintShown = popupMessage && popupMessage->gameObject().activeSelf();
    GameObject* line = coachLine.get();
    if (!line) return;
    const bool show = !someoneThrew && !hintShown;
    // "Tap the button, then swipe" means nothing to a player at the keys or a pad.
    if (auto* phrase = line->GetComponentInChildren<TranslatedText>(true); phrase && show) {
        phrase->phraseName = PlaysByPointer() ? COACH_KEY : KEY_HINT_KEY;
        phrase->SetText();
    }
    line->SetActive(show);
}

void GameController::DieThrown()
{
    someoneThrew = true;
    if (GameObject* line = coachLine.get()) line->SetActive(false);
    if (Popup* hint = popupMessage.get()) hint->gameObject().SetActive(false);
}

void GameController::ThrowTooShort()
{
    ShowHint(SWIPE_HARDER_KEY);
    StartTask(HintBackWhileTheDieWaits());
}

void GameController::ShowHint(const char* key)
{
    Popup* hint = popupMessage.get();
    if (!hint) return;
    // One hint at a time: the hint says what the coach line did.
    if (GameObject* line = coachLine.get()) line->SetActive(false);
    // Switching it off stops the run under way; switching it on starts a fresh one.
    hint->gameObject().SetActive(false);
    if (auto* phrase = hint->gameObject().GetComponentInChildren<TranslatedText>(true))
        phrase->phraseName = key;
    hint->gameObject().SetActive(true);
}

FrameTask GameController::HintBackWhileTheDieWaits()
{
    // Waits until the popup goes off, be it at the end of its run or because DieThrown switched it
    // off.
    co_await WaitWhile([this] { return popupMessage && popupMessage->gameObject().activeSelf(); });
    // A swipe too short came from a pointer: this player swipes.
    if (dice && dice->isReady() && popupMessage) ShowHint(SWIPE_HINT_KEY);
}

const char* GameController::ThrowHintFor()
{
    // The press is read in the frame it came in: a click ends with the button's release, a key
    // or the pad's A presses at once.
    if (Input::GetPadButtonDown(PadButton::A)) return PAD_HINT_KEY;
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))
        return KEY_HINT_KEY;
    return PlaysByPointer() ? SWIPE_HINT_KEY : KEY_HINT_KEY;
}

// A mouse or a finger went down, or the device is known to be pressed by fingers (a phone
// before its first tap).
bool GameController::PlaysByPointer()
{
    return Input::pointerUsed() || Input::fingerPresses();
}

FrameTask GameController::RollDice()
{
    // The die may still be gliding back from the last throw.
    co_await WaitWhile([this] { return dice && dice->isMoving(); });
    if (CameraController* camera = cam.get()) {
        // Roll has done this already, but the wait above can last several frames, in which
        // NextPlayer may switch the camera on again.
        camera->isEnabled = false;
        StartTask(camera->SetMaxSize(CAMERA_ZOOM_SPEED));
    }
    // Left until after the wait, so the die is not enabled while it still glides back.
    if (Dice* die = dice.get()) die->SetEnabled(true);
}

// ---------------------------------------------------------------- the match's actions

bool GameController::ThrowResult(int player, int pips)
{
    if (!state.Throw(player, pips)) return false;
    shownThrow = pips;
    ShowThrowOnButton();
    Present();
    return true;
}

void GameController::Arrived(Player& token)
{
    const int who = IndexOf(token);
    const int at = token.field ? token.field->number : -1;
    if (!state.Land(who, at)) {
        Log::Warning("A token stopped where the match sent none: " + token.playerName + " on " +
                     std::to_string(at));
        return;
    }
    ShowTokenState();
    if (state.stage == TurnStage::FieldPending)
        ApplyField();
    else
        Present();
}

void GameController::ApplyField()
{
    SaveMatch(); // a close now continues with the field acting
    const int mode = gameData ? gameData->gameMode : 0;
    if (mode != 0 && mode != 1 && state.players[state.active].field == state.lastField()) {
        Log::Info("Game mode nr " + std::to_string(mode) + " not handled!");
        return;
    }
    if (!state.ApplyField()) return;
    Present();
}

bool GameController::Confirm(int player)
{
    if (!state.Confirm(player)) return false;
    // Read on another device, the board's copy of the message closes too.
    if (MessagePanel* panel = landedMessage.get(); panel && panel->gameObject().activeSelf())
        panel->gameObject().SetActive(false);
    landedMessage.Reset();
    if (state.stage == TurnStage::Walking) SoundEffects::Play(SoundEffects::Sound::Whoosh);
    Present();
    return true;
}

bool GameController::StartClock(int player)
{
    if (!state.StartClock(player)) return false;
    SaveMatch();
    return true;
}

void GameController::CountClock(float secondsLeft)
{
    // Kept each whole second: a window closed now continues with no more than a second lost.
    const int ms = static_cast<int>(std::lround(std::max(0.0f, secondsLeft) * 1000.0f));
    if (state.CountClock(ms)) SaveMatch();
}

// ---------------------------------------------------------------- showing the state

void GameController::ShowState()
{
    PlaceTokens();
    if (state.stage == TurnStage::FieldPending)
        ApplyField();
    else
        Present();
}

void GameController::PlaceTokens()
{
    std::set<int> moved;
    for (size_t i = 0; i < players.size() && i < state.players.size(); ++i) {
        Player* token = players[i].get();
        Field* target = FieldAt(fields, state.players[i].field);
        if (!token || token->finished || !target || token->field.get() == target) continue;
        if (token->field) moved.insert(token->field->number);
        token->field = target;
        token->transform().SetParent(&target->transform(), true);
        token->Spawn(*target);
        moved.insert(target->number);
    }
    for (int number : moved)
        ArrangePlayersOnField(number);
}

void GameController::Present()
{
    ShowTokenState();
    if (state.stage != TurnStage::Over) SaveMatch(); // Continue returns to this very moment
    switch (state.stage) {
    case TurnStage::AwaitingThrow:
        TurnPassed();
        return;
    case TurnStage::Thrown:
    case TurnStage::Walking:
        StartWalk();
        return;
    case TurnStage::FieldPending:
        ApplyField();
        return;
    case TurnStage::TaskShown:
    case TurnStage::TimerRunning:
        if (!HeldByTheDialogs()) ShowLandedMessage();
        return;
    case TurnStage::Over:
        if (HeldByTheDialogs()) return;
        // A finisher of the other mode was cheered as the token left the board.
        if (state.mode == MatchMode::FirstHomeWins)
            SoundEffects::Play(SoundEffects::Sound::Fanfare);
        FinishGame();
        return;
    }
}

void GameController::StartWalk()
{
    const int who = state.walker();
    Player* token =
        who >= 0 && who < static_cast<int>(players.size()) ? players[who].get() : nullptr;
    if (!token) return;
    StartTask(token->WalkTo(state.walkingTo()));
}

void GameController::ShowTokenState()
{
    for (size_t i = 0; i < players.size() && i < state.players.size(); ++i)
        if (Player* p = players[i].get()) p->turnsToMiss = state.players[i].turnsToMiss;
    ShowFinishers();
}

void GameController::ShowFinishers()
{
    for (size_t i = 0; i < players.size() && i < state.players.size(); ++i) {
        Player* token = players[i].get();
        if (!token || token->finished || !state.players[i].finished) continue;
        SoundEffects::Play(SoundEffects::Sound::Fanfare);
        token->finished = true;
        GhostField* ghost = token->gameObject().AddComponent<GhostField>();
        ghost->number = state.players[i].field;
        token->field = ghost;
        token->Hide();
        if (Ranking* board = ranking.get()) board->Refresh();
    }
}

bool GameController::DialogOverTheBoard() const
{
    const Dialog* top = DialogStack::Top();
    if (!top) return false;
    MessagePanel* panel = context.overseer ? context.overseer->messagePanel.get() : nullptr;
    return !panel || top != panel->GetComponent<Dialog>();
}

bool GameController::HeldByTheDialogs()
{
    // Reached while the match's menu ("Paused") is open: the field's message or the end waits
    // under it and shows when the players come back, so nothing opens over the menu.
    if (!DialogOverTheBoard()) return false;
    if (!landingHeld) StartTask(PresentWhenTheDialogsClose());
    return true;
}

FrameTask GameController::PresentWhenTheDialogsClose()
{
    landingHeld = true;
    co_await WaitWhile([this] { return DialogOverTheBoard(); });
    landingHeld = false;
    Present();
}

void GameController::ShowLandedMessage()
{
    Player* lander = ActivePlayer();
    Field* field = lander ? FieldAt(fields, state.players[state.active].field) : nullptr;
    Overseer* overseer = context.overseer;
    if (!field || !overseer) return;
    const bool offer = state.offer;
    const char* buttonKey = offer ? Field::LETS_GO_KEY : Field::DONE_KEY;
    if (!offer) SoundEffects::Play(SoundEffects::Sound::Jingle);
    const int who = state.active;
    Ref<GameController> self(this);
    overseer->ShowMessage(
        field->LandedText(offer), lander->playerName, lander->GetColor(), lander->photo,
        [self, who] {
            if (GameController* c = self.get()) c->Confirm(who);
        },
        Lang::Phrase(buttonKey));
    // The open message follows a language switch.
    landedMessage = overseer->messagePanel;
    if (MessagePanel* panel = overseer->messagePanel.get())
        panel->KeepComposed(
            [f = Ref<Field>(field), offer] { return f ? f->LandedText(offer) : std::string(); },
            [buttonKey] { return Lang::Phrase(buttonKey); });
    const TrackField* rules = state.landedField();
    if (offer || !rules || rules->kind != FieldKind::Task || rules->seconds <= 0 ||
        state.HouseTaskOn(state.players[state.active].field))
        return;
    overseer->ShowTaskClock(rules->seconds);
    MessagePanel* panel = overseer->messagePanel.get();
    TaskClock* clock = panel ? panel->GetComponent<TaskClock>() : nullptr;
    if (!clock) return;
    clock->begun = [self, who] {
        if (GameController* c = self.get()) c->StartClock(who);
    };
    clock->counted = [self](float left) {
        if (GameController* c = self.get()) c->CountClock(left);
    };
    if (state.stage != TurnStage::TimerRunning) return;
    if (state.clockLeftMs >= 0)
        clock->Resume(static_cast<float>(state.clockLeftMs) / 1000.0f);
    else
        clock->Begin();
}

void GameController::TurnPassed()
{
    std::string told;
    if (state.news.finished >= 0)
        told =
            Lang::Phrase("FinishedOnPosition", {{"name", state.players[state.news.finished].name},
                                                {"place", state.news.place}});
    for (int rested : state.news.rested)
        told += (told.empty() ? "" : "\n") +
                Lang::Phrase(RESTS_KEY, {{"name", state.players[rested].name}});
    if (!told.empty())
        if (Overseer* overseer = context.overseer)
            overseer->ShowPopup(told, FINISHED_POPUP_SECONDS);
    state.news = {};
    EnableDiceButton();
    ShowTurnText();
    ShowCoachLine();
    ++turnNumber;
    if (CameraController* camera = cam.get()) camera->isEnabled = true;
}

GameData GameController::Record() const
{
    return SavedMatch::Record(state, SceneManager::GetActiveScene().name);
}

void GameController::SaveMatch()
{
    if (!gameData) return;
    SavedMatch::SaveForContinue(context.overseer, Record(),
                                [self = Ref<GameController>(this)](const std::string& failure) {
                                    if (GameController* controller = self.get())
                                        controller->SaveDone(failure);
                                });
}

void GameController::SaveDone(const std::string& failure)
{
    // Said once per cause; the next turn tries again, and a save that works clears it.
    if (!failure.empty() && failure != saveFailureShown)
        if (Overseer* overseer = context.overseer)
            overseer->ShowPopup(Lang::Phrase(failure), SAVE_FAILED_POPUP_SECONDS);
    saveFailureShown = failure;
}

// ---------------------------------------------------------------- the end

void GameController::FinishGame()
{
    Overseer::FlushSaves(); // a save still on its way would bring the finished match back
    // A copy that found the folder taken never saved: the file there is the other copy's match.
    if (!Overseer::saveDirectory.empty() && !Application::isDataReadOnly() &&
        File::Exists(Overseer::saveDirectory)) {
        std::string why;
        if (!File::Delete(Overseer::saveDirectory, &why))
            Log::Error("The finished match can't be removed: " + why);
    }
    if (Ranking* board = ranking.get()) board->gameObject().SetActive(true);
    Overseer* overseer = context.overseer;
    if (!overseer) return;
    overseer->GameOverAnimation();
    // Asked once the players have left the podium, never over the end of the match.
    overseer->AskToRateAfterThisScene();
    const int won = state.winner;
    Player* winner =
        won >= 0 && won < static_cast<int>(players.size()) ? players[won].get() : nullptr;
    if (!winner) return;
    std::string name = winner->playerName;
    auto wins = [name] { return Lang::Phrase("Wins", {{"name", name}}); };
    std::string line = wins();
    // The match is over: Back goes to the menu, as the menu button does.
    overseer->backAction = [] { LoadGame::Menu(); };
    if (Podium* podium = Podium::InScene()) {
        std::vector<Player*> order;
        if (Ranking* board = ranking.get()) order = board->Order();
        podium->Show(
            line, order,
            [self = Ref<GameController>(this)] {
                if (GameController* c = self.get()) c->PlayAgain();
            },
            [] { LoadGame::Menu(); });
        // The winner's line follows a language switch, as every other text does.
        if (Text* title = podium->title.get()) ComposedText::On(title->gameObject()).compose = wins;
        return;
    }
    overseer->ShowMessage(
        line, winner->playerName, winner->GetColor(), winner->photo, [] { LoadGame::Menu(); },
        Lang::Phrase("BackToMenu"));
    if (MessagePanel* panel = overseer->messagePanel.get())
        panel->KeepComposed(wins, [] { return Lang::Phrase("BackToMenu"); });
}

void GameController::PlayAgain()
{
    if (!gameData) return;
    // The same players (their photos as the tokens hold them), board, mode and house tasks,
    // begun by the player after this match's starter.
    const int count = state.playerCount();
    MatchRecord::Leave(SavedMatch::NewMatch(state.players, count > 0 ? (starter + 1) % count : 0,
                                            SceneManager::GetActiveScene().name, state.mode,
                                            state.houseTasks));
    LoadGame::LoadScene(SceneManager::GetActiveScene().name, true);
}
