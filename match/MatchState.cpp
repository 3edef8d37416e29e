/*
 * Runs the rules of a match as a state machine, without showing anything. A throw sets up a walk,
 * the walk's end makes the field pending, and applying the field either passes the turn or leaves
 * a message to be confirmed; confirming passes the turn or sets up further walks, which end the
 * same way. The stage says which action may come next, and an action that doesn't fit the stage or
 * the player returns false and changes nothing. Turns change hands in PassTurn(), and the match
 * ends there or in Finish().
 */
#include "match/MatchState.h"

#include <algorithm>

int MatchState::finishedCount() const
{
    return static_cast<int>(std::count_if(players.begin(), players.end(),
                                          [](const MatchPlayer& p) { return p.finished; }));
}

const TrackField* MatchState::landedField() const
{
    // Callers have to expect null: for an active index outside the players, and for a field number
    // off the track, such as a finisher's ghost number.
    if (active < 0 || active >= playerCount()) return nullptr;
    const int at = players[active].field;
    return at >= 0 && at < fieldCount() ? &track[at] : nullptr;
}

const HouseTask* MatchState::HouseTaskOn(int field) const
{
    for (const HouseTask& task : houseTasks)
        if (task.field == field) return &task;
    return nullptr;
}

FieldKind MatchState::landedKind() const
{
    const TrackField* field = landedField();
    if (!field) return FieldKind::Number;
    // A house task hides the field's own kind, so a Rest field carrying one would act as a Task
    // and rest nobody.
    return HouseTaskOn(players[active].field) ? FieldKind::Task : field->kind;
}

std::vector<int> MatchState::TaskFields() const
{
    std::vector<int> fields;
    // The loop leaves out field 0 and lastField(), so the start and the finish are not listed even
    // if their kind is Task.
    for (int n = 1; n < lastField(); ++n)
        if (track[n].kind == FieldKind::Task) fields.push_back(n);
    return fields;
}

// Gives the player furthest ahead of the lander, or -1 when nobody is. With fields 5, 12, 12, 3
// and lander 0 the answer is 1, since player 2 only equals the 12 already found; with lander 1 it
// is -1.
int MatchState::LeaderAhead(const std::vector<int>& fields, const std::vector<bool>& finished,
                            int lander)
{
    const int count = static_cast<int>(fields.size());
    if (lander < 0 || lander >= count) return -1;
    int leader = -1;
    // In turn order from the lander's next: the first of equals stays the leader.
    for (int step = 1; step < count; ++step) {
        int i = (lander + step) % count;
        // Finishers are passed over because their ghost numbers lie past the track and would beat
        // everyone still racing. Players beyond the end of the finished list count as racing.
        if (i < static_cast<int>(finished.size()) && finished[i]) continue;
        if (fields[i] <= fields[lander]) continue;
        if (leader < 0 || fields[i] > fields[leader]) leader = i;
    }
    return leader;
}

int MatchState::LeaderAhead(int lander) const
{
    std::vector<int> fields;
    std::vector<bool> finished;
    for (const MatchPlayer& p : players) {
        fields.push_back(p.field);
        finished.push_back(p.finished);
    }
    return LeaderAhead(fields, finished, lander);
}

// ---------------------------------------------------------------- actions

bool MatchState::Throw(int player, int pips)
{
    if (!OnTurn(player) || stage != TurnStage::AwaitingThrow) return false;
    if (pips < LOWEST_THROW || pips > HIGHEST_THROW || players[player].finished) return false;
    if (track.empty()) return false;
    thrown = pips;
    // A throw past the finish stops on it: with lastField() at 39, a 5 from field 37 walks to 39,
    // not 42. The player's field itself stays unchanged until Land().
    walks = {{player, std::min(players[player].field + pips, lastField())}};
    walkActs = true;
    stage = TurnStage::Thrown;
    return true;
}

bool MatchState::Land(int player, int field)
{
    if (stage != TurnStage::Thrown && stage != TurnStage::Walking) return false;
    // Only the front walk can end, and only on its own target. This keeps a swap's two walks in
    // order and refuses an arrival reported twice.
    if (walks.empty() || walks.front().player != player || walks.front().to != field) return false;
    players[player].field = field;
    walks.erase(walks.begin());
    if (!walks.empty()) {
        stage = TurnStage::Walking;
        return true;
    }
    if (walkActs)
        stage = TurnStage::FieldPending;
    else
        PassTurn();
    return true;
}

bool MatchState::ApplyField()
{
    if (stage != TurnStage::FieldPending || !landedField()) return false;
    // The finish is tested before the kind, so whatever kind the last field has plays no part.
    if (players[active].field == lastField()) {
        Finish(active);
        return true;
    }
    offer = false;
    switch (landedKind()) {
    case FieldKind::Start:
    case FieldKind::Number:
        PassTurn();
        return true;
    case FieldKind::Rest:
        // The rest is set, not added, so it stays within the one turn that Problem() allows.
        // PassTurn() uses it up when this player's next turn would come.
        players[active].turnsToMiss = 1;
        break;
    case FieldKind::MoveTo:
    case FieldKind::Moving:
        offer = true;
        break;
    case FieldKind::Swap:
        offer = LeaderAhead(active) >= 0; // else: "you are in the lead", and the turn passes
        break;
    case FieldKind::Task:
        break;
    }
    stage = TurnStage::TaskShown;
    return true;
}

bool MatchState::StartClock(int player)
{
    if (!OnTurn(player) || stage != TurnStage::TaskShown || offer) return false;
    const TrackField* field = landedField();
    // The clock belongs to the board's own task; a house task drawn over it has none.
    if (!field || field->kind != FieldKind::Task || field->seconds <= 0) return false;
    if (HouseTaskOn(players[active].field)) return false;
    stage = TurnStage::TimerRunning;
    clockLeftMs = field->seconds * 1000;
    return true;
}

bool MatchState::CountClock(int ms)
{
    if (stage != TurnStage::TimerRunning || ms < 0) return false;
    // Time only runs down: with 5000 left, 4000 is taken and 6000 refused. From -1, when no time
    // is known, any count from 0 up is accepted.
    if (clockLeftMs >= 0 && ms > clockLeftMs) return false;
    clockLeftMs = ms;
    return true;
}

bool MatchState::Confirm(int player)
{
    if (!OnTurn(player)) return false;
    if (stage != TurnStage::TaskShown && stage != TurnStage::TimerRunning) return false;
    if (offer)
        SendOn();
    else
        PassTurn();
    return true;
}

void MatchState::SendOn()
{
    const int at = players[active].field;
    const TrackField& field = track[at];
    offer = false;
    walkActs = true;
    switch (field.kind) {
    case FieldKind::MoveTo:
        walks = {{active, std::clamp(field.moveTo, 0, lastField())}};
        break;
    case FieldKind::Moving:
        // The clamp keeps the target on the track: steps of -5 from field 3 would give -2 and
        // become 0.
        walks = {{active, std::clamp(at + field.steps, 0, lastField())}};
        break;
    case FieldKind::Swap: {
        // The leader is looked up again rather than kept from ApplyField(); with nobody ahead, the
        // turn simply passes.
        const int leader = LeaderAhead(active);
        if (leader < 0) {
            PassTurn();
            return;
        }
        // The lander goes up to the lead, then the leader walks back; neither field acts.
        walks = {{active, players[leader].field}, {leader, at}};
        // Makes Land() pass the turn after the second walk instead of leaving a field pending.
        // With the lander on 8 and the leader on 20, the walks go to 20 and then to 8, both fixed
        // before either player's field changes.
        walkActs = false;
        break;
    }
    default:
        PassTurn();
        return;
    }
    stage = TurnStage::Walking;
}

void MatchState::Finish(int player)
{
    news = {};
    if (mode == MatchMode::FirstHomeWins) {
        // In this mode the winner stays on the last field, with no ghost number and finished left
        // unset.
        winner = player;
        stage = TurnStage::Over;
        walks.clear();
        return;
    }
    // Counted before this player is marked, so it is the number already home. With 40 fields and 4
    // players the first home gets field 44, the second 43 and the last 41.
    const int before = finishedCount();
    if (before == 0) winner = player;
    // Ghost numbers past the track keep the order home: the first home the furthest.
    players[player].field = fieldCount() + playerCount() - before;
    players[player].finished = true;
    players[player].turnsToMiss = 0;
    if (before + 1 >= playerCount()) {
        stage = TurnStage::Over;
        walks.clear();
        return;
    }
    PassTurn();
    // PassTurn() clears the news, so the finish can only be added after it. The player was marked
    // finished before the call, so the turn can't come back to them.
    news.finished = player;
    news.place = before + 1;
}

void MatchState::PassTurn()
{
    news = {};
    walks.clear();
    offer = false;
    thrown = 0;
    clockLeftMs = -1;
    const int count = playerCount();
    if (count == 0 || finishedCount() == count) {
        stage = TurnStage::Over;
        return;
    }
    // Twice round: when everyone still racing rests, each misses one turn and someone throws.
    for (int tries = 0; tries < 2 * count; ++tries) {
        // If players 0 and 1 both rest and 0 was on turn, 1 sits out, then 0, and the third step
        // gives 1 the throw, with 1 and 0 listed as rested.
        active = (active + 1) % count;
        MatchPlayer& p = players[active];
        if (p.finished) continue;
        if (p.turnsToMiss > 0) {
            --p.turnsToMiss;
            news.rested.push_back(active);
            continue;
        }
        break;
    }
    stage = TurnStage::AwaitingThrow;
}

// ---------------------------------------------------------------- checks

std::string MatchState::Problem() const
{
    const int n = playerCount();
    if (n == 0) return "no players";
    if (track.size() < 2) return "a track of fewer than two fields";
    if (active < 0 || active >= n) return "active player " + std::to_string(active);
    // -1 means nobody has won yet; further down it is refused once the match is over.
    if (winner < -1 || winner >= n) return "winner " + std::to_string(winner);
    for (const MatchPlayer& p : players) {
        if (p.field < 0 || p.field > fieldCount() + n) return "field " + std::to_string(p.field);
        // Flag and field have to agree: a player is finished exactly when their number lies past
        // the track.
        if (p.finished != (p.field >= fieldCount())) return "a finisher off the ghost fields";
        if (p.turnsToMiss < 0 || p.turnsToMiss > 1) return "turns to miss out of range";
    }
    for (const Walk& w : walks)
        if (w.player < 0 || w.player >= n || w.to < 0 || w.to > lastField())
            return "a walk off the track";
    const bool walking = stage == TurnStage::Thrown || stage == TurnStage::Walking;
    if (walking == walks.empty()) return "walks that do not fit the stage";
    if (stage == TurnStage::Thrown && (thrown < LOWEST_THROW || thrown > HIGHEST_THROW))
        return "a throw of " + std::to_string(thrown);
    // An ended match is exempt, because the last player to come home is still the active one.
    if (stage != TurnStage::Over && players[active].finished) return "the active player is home";
    if (stage == TurnStage::Over && winner < 0) return "an ended match without a winner";
    const bool landed = stage == TurnStage::FieldPending || stage == TurnStage::TaskShown ||
                        stage == TurnStage::TimerRunning;
    if (landed && !landedField()) return "a landed field off the track";
    return {};
}
