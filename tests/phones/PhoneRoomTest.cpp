/*
 * Drives the room that seats phones as players, without a network: connections are plain numbers
 * and messages are strings. Each test opens connections, passes messages in together with a table
 * describing the game at that moment, and checks two results: the actions the game should carry
 * out, and the messages queued for the phones. The helper struct gathers that queue so that tests
 * can ask for the latest message of a type. The room remembers who holds which seat between calls,
 * while the table is handed in anew each time.
 */
#include "phones/PhoneRoom.h"
#include "match/PlayerPalette.h"
#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/net/JsonMessage.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A room with its messages read back as JSON.
struct Room {
    PhoneRoom room;
    // Grows over the whole test. Clear it before checking that something is sent again, or that
    // nothing is, because Last() would still find the older messages.
    std::vector<PhoneRoom::Outgoing> sent;

    // The log is shared by all tests, so each new room starts with an empty one.
    Room() { Log::Clear(); }
    // Passes in a text message, which is what the false stands for; photos go in as binary, with
    // true. The replies land in sent at once and the actions are returned.
    std::vector<PhoneRoom::Action> Say(uint64_t c, const std::string& text,
                                       const PhoneRoom::Table& table)
    {
        auto actions = room.Receive(c, false, text, table);
        Collect();
        return actions;
    }
    // TakeOutgoing hands over what is queued. Say() does this by itself, but after calling Show,
    // Forget or SetGreeting on the room directly a test has to collect before it looks.
    void Collect()
    {
        for (auto& o : room.TakeOutgoing())
            sent.push_back(std::move(o));
    }
    // The last message of that type sent to c.
    std::optional<JsonMessage> Last(uint64_t c, const std::string& type) const
    {
        // Searches from the newest back, so an earlier status does not hide the current one.
        // Entries that close a connection are passed over, as they are not read as messages.
        for (auto o = sent.rbegin(); o != sent.rend(); ++o) {
            if (o->connection != c || o->close) continue;
            auto m = JsonMessage::Parse(o->text);
            if (m && m->String("type") == type) return m;
        }
        return std::nullopt;
    }
    bool Closed(uint64_t c) const
    {
        for (const auto& o : sent)
            if (o.connection == c && o.close) return true;
        return false;
    }
    // Call it for a connection that has been sent a joined message, as there is no secret to read
    // otherwise.
    std::string SecretOf(uint64_t c) const { return Last(c, "joined")->String("secret").value(); }
};

// The setup screen, where new players may join. The rows are the names already listed there.
PhoneRoom::Table OnSetup(std::vector<std::string> rows = {})
{
    return {.joining = true, .players = std::move(rows), .waitLine = "wait"};
}

// A match of three under way. active is an index into the players, and turn is the number a swipe
// must repeat to count for this throw.
PhoneRoom::Table Match(int active, bool open, uint32_t turn)
{
    return {.joining = false,
            .players = {"Ann", "Bob", "Cy"},
            .active = active,
            .throwOpen = open,
            .turn = turn,
            .turnLine = "someone's turn",
            .throwLine = "your throw!"};
}

// The name goes into the JSON as it is, so it must not contain quotes or backslashes.
std::string Join(const std::string& name, int colour = 1)
{
    return R"({"type":"join","name":")" + name + R"(","colour":)" + std::to_string(colour) + "}";
}

std::string Swipe(uint32_t turn, double x = 0.1, double y = 0.8)
{
    JsonMessage m;
    m.Set("type", "swipe").Set("turn", turn).Set("x", x).Set("y", y);
    return m.Text();
}

std::vector<uint8_t> Png(int w, int h)
{
    Texture2D t(w, h);
    return PngCodec::Encode(t);
}
} // namespace

TEST(PhoneRoom, JoinOnTheSetupScreenAddsThePlayerAndGivesASecret)
{
    Room r;
    r.room.Opened(1);
    // The colour travels as an index into the palette, and the action carries the colour found
    // there.
    auto actions = r.Say(1, Join("Ann", 2), OnSetup({"Bob"}));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, PhoneRoom::Action::Kind::Join);
    EXPECT_EQ(actions[0].player, "Ann");
    EXPECT_EQ(actions[0].colour, PlayerPalette::COLORS[2]);
    const std::string secret = r.SecretOf(1);
    // The secret is sent as text, two characters for each of its bytes.
    EXPECT_EQ(secret.size(), 2 * PhoneRoom::SECRET_BYTES);
    // Joining also brings a first status, so the phone has a line to show without waiting for the
    // next change.
    EXPECT_EQ(r.Last(1, "status")->String("line"), "wait");
    EXPECT_EQ(r.room.phonesIn(), 1);
    EXPECT_TRUE(r.room.HasPlayer("Ann"));
    // Two phones never get the same secret.
    r.room.Opened(2);
    // Ann is now among the rows, as she would be once the game had carried out the first join.
    r.Say(2, Join("Cy"), OnSetup({"Bob", "Ann"}));
    EXPECT_NE(r.SecretOf(2), secret);
}

TEST(PhoneRoom, JoinsTheSetupScreenWouldRefuseAreRefused)
{
    // One letter more than the sixteen a name may have.
    const std::string seventeen(17, 'a');
    // Each message is wrong in one way. The first colour past the palette is its size, as indexes
    // start at 0, and the padding alone is as long as a whole message may be, so the text around
    // it takes it over the limit.
    const struct {
        const char* what;
        std::string message;
    } cases[] = {
        {"empty name", Join("")},
        {"name too long", Join(seventeen)},
        {"leading space", Join(" Ann")},
        {"a row's name", Join("Bob")},
        {"colour past the palette", Join("Ann", static_cast<int>(PlayerPalette::COLORS.size()))},
        {"negative colour", Join("Ann", -1)},
        {"colour not a whole number", R"({"type":"join","name":"Ann","colour":1.5})"},
        {"no colour", R"({"type":"join","name":"Ann"})"},
        {"name not a string", R"({"type":"join","name":7,"colour":1})"},
        {"not JSON", "join Ann"},
        {"not an object", R"(["join","Ann"])"},
        {"nested too deep", R"({"type":"join","a":{"b":{"c":{"d":{"e":1}}}}})"},
        {"unknown type", R"({"type":"teleport"})"},
        {"too long", R"({"type":"join","name":"Ann","colour":1,"pad":")" +
                         std::string(PhoneRoom::MAX_TEXT_BYTES, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        // A new room for each case also empties the log, so the line looked for below must come
        // from this message.
        Room r;
        r.room.Opened(1);
        EXPECT_TRUE(r.Say(1, c.message, OnSetup({"Bob"})).empty()) << c.what;
        EXPECT_FALSE(r.room.HasPlayer("Ann")) << c.what;
        EXPECT_FALSE(r.Last(1, "joined")) << c.what;
        EXPECT_TRUE(Log::Contains("Phones: ignored")) << c.what;
    }
    // Twelve rows are all a match takes.
    Room full;
    // The name and colour are good here, so the full list is the reason, and the phone is told
    // that it was refused.
    full.room.Opened(1);
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back("P" + std::to_string(i));
    EXPECT_TRUE(full.Say(1, Join("Ann"), OnSetup(twelve)).empty());
    EXPECT_TRUE(full.Last(1, "refused"));
}

TEST(PhoneRoom, APhoneThrowsOnlyForItsOwnPlayerOnTheirTurn)
{
    Room r;
    r.room.Opened(1);
    r.room.Opened(2);
    // Phones taking the places of a match's players.
    r.Say(1, Join("Ann"), Match(0, false, 0));
    r.Say(2, Join("Bob"), Match(0, false, 0));
    ASSERT_TRUE(r.room.HasPlayer("Ann") && r.room.HasPlayer("Bob"));

    // Player 0 is to throw and the throw is open, as turn 3. A swipe has to fit all three: the
    // player, the open throw and the number.
    const PhoneRoom::Table annThrows = Match(0, true, 3);
    EXPECT_TRUE(r.Say(2, Swipe(3), annThrows).empty()) << "Bob's phone on Ann's turn";
    // Both numbers can be held exactly as a float, and a swipe to the side may be negative.
    auto thrown = r.Say(1, Swipe(3, -0.25, 0.5), annThrows);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].kind, PhoneRoom::Action::Kind::Swipe);
    EXPECT_EQ(thrown[0].player, "Ann");
    EXPECT_FLOAT_EQ(thrown[0].x, -0.25f);
    EXPECT_FLOAT_EQ(thrown[0].y, 0.5f);
    // A message naming another player changes nothing: the phone speaks for its own.
    auto named = r.Say(2, R"({"type":"swipe","turn":3,"x":0,"y":1,"player":"Ann"})", annThrows);
    EXPECT_TRUE(named.empty());

    // All of these come from Ann's phone, which may throw in turn 3, so the seat is right and the
    // message or the table is what gets them refused.
    const struct {
        const char* what;
        std::string message;
        PhoneRoom::Table table;
    } refused[] = {
        {"a late swipe (the throw it answers is over)", Swipe(2), annThrows},
        {"a swipe while no throw is open", Swipe(3), Match(0, false, 3)},
        {"a swipe on the next player's turn", Swipe(3), Match(1, true, 4)},
        {"too far", Swipe(3, 0, 2.5), annThrows},
        {"not a number", R"({"type":"swipe","turn":3,"x":"far","y":1})", annThrows},
        {"no turn", R"({"type":"swipe","x":0,"y":1})", annThrows},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(r.Say(1, c.message, c.table).empty()) << c.what;
}

TEST(PhoneRoom, StatusTellsEachPhoneItsOwnLine)
{
    Room r;
    r.room.Opened(1);
    r.room.Opened(2);
    r.Say(1, Join("Ann"), Match(0, false, 0));
    r.Say(2, Join("Bob"), Match(0, false, 0));
    PhoneRoom::Table t = Match(0, true, 1);
    t.task = "Sing!";
    // An index into the players, so the task is Bob's and Ann's status must carry an empty one.
    t.taskFor = 1;
    // Show tells the phones about a change in the game that no message of theirs caused.
    r.room.Show(t);
    r.Collect();
    EXPECT_EQ(r.Last(1, "status")->String("line"), "your throw!");
    EXPECT_EQ(r.Last(1, "status")->Bool("throw"), true);
    EXPECT_EQ(r.Last(1, "status")->String("task"), "");
    EXPECT_EQ(r.Last(2, "status")->String("line"), "someone's turn");
    EXPECT_EQ(r.Last(2, "status")->Bool("throw"), false);
    EXPECT_EQ(r.Last(2, "status")->String("task"), "Sing!");
    // Done answers only the task shown to that phone's player.
    EXPECT_TRUE(r.Say(1, R"({"type":"done","task":"Sing!"})", t).empty());
    // The answer has to repeat the text of the task on show, so a late tap for an earlier task
    // can't finish the current one.
    EXPECT_TRUE(r.Say(2, R"({"type":"done","task":"Dance!"})", t).empty());
    auto done = r.Say(2, R"({"type":"done","task":"Sing!"})", t);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].player, "Bob");
    // Nothing new, nothing sent.
    r.sent.clear();
    // The same table again: the room compares with what each phone was last told and stays silent.
    r.room.Show(t);
    r.Collect();
    EXPECT_TRUE(r.sent.empty());
}

TEST(PhoneRoom, ARejoinWithTheSecretKeepsThePlayer)
{
    Room r;
    r.room.Opened(1);
    r.Say(1, Join("Ann"), OnSetup());
    const std::string secret = r.SecretOf(1);
    // Losing the connection lowers the number of phones but keeps the seat, which is what the
    // secret is for.
    r.room.Closed(1);
    EXPECT_EQ(r.room.phonesIn(), 0);
    EXPECT_TRUE(r.room.HasPlayer("Ann")) << "the player waits for the phone";

    // A wrong secret, or none, is no one.
    r.room.Opened(2);
    // Another text, one character short, one too many, and none at all: the secret must match as a
    // whole, so a correct beginning is not enough.
    for (const std::string& wrong :
         {std::string(32, '0'), secret.substr(0, 31), secret + "0", std::string()}) {
        r.Say(2, R"({"type":"rejoin","secret":")" + wrong + "\"}", Match(0, true, 1));
        EXPECT_TRUE(r.Last(2, "refused"));
        EXPECT_FALSE(r.Last(2, "joined"));
    }
    // After the refusals connection 2 still speaks for nobody, although it is the turn of the
    // player whose seat it asked for.
    EXPECT_TRUE(r.Say(2, Swipe(1), Match(0, true, 1)).empty());

    r.room.Opened(3);
    // A new connection number, as a phone gets when it comes back. The secret ties it to Ann, and
    // its swipe then counts as hers.
    r.Say(3, R"({"type":"rejoin","secret":")" + secret + "\"}", Match(0, true, 1));
    EXPECT_EQ(r.Last(3, "joined")->String("player"), "Ann");
    EXPECT_EQ(r.room.phonesIn(), 1);
    auto thrown = r.Say(3, Swipe(1), Match(0, true, 1));
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].player, "Ann");

    // The same secret from yet another tab: the newest one speaks, the old one is told why and
    // closed (so that it does not take the seat back when it reconnects).
    r.room.Opened(4);
    r.Say(4, R"({"type":"rejoin","secret":")" + secret + "\"}", Match(0, true, 1));
    EXPECT_TRUE(r.Last(3, "replaced"));
    EXPECT_TRUE(r.Closed(3));
    EXPECT_EQ(r.Last(4, "joined")->String("player"), "Ann");

    // No line of the log ever holds a secret.
    for (const LogLine& line : Log::Lines())
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

TEST(PhoneRoom, AJoinDuringAMatchTakesOnlyAFreePlayer)
{
    Room r;
    r.room.Opened(1);
    r.room.Opened(2);
    r.room.Opened(3);
    // During a match a name picks one of its players. Bob is free at first, taken for the second
    // phone, and Zed is not playing at all.
    r.Say(1, Join("Bob"), Match(0, false, 0));
    EXPECT_EQ(r.Last(1, "joined")->String("player"), "Bob");
    r.Say(2, Join("Bob"), Match(0, false, 0));
    EXPECT_TRUE(r.Last(2, "refused")) << "Bob has a phone";
    r.Say(3, Join("Zed"), Match(0, false, 0));
    EXPECT_TRUE(r.Last(3, "refused")) << "no Zed plays";
}

TEST(PhoneRoom, PhotosAreCheckedAsTheSavedMatchChecksThem)
{
    Room r;
    r.room.Opened(1);
    // Not square, so a photo's two sides need not be equal.
    const std::vector<uint8_t> good = Png(64, 48);
    auto photo = [&](const std::vector<uint8_t>& png, const PhoneRoom::Table& t) {
        return r.room.Receive(1, true, std::string(png.begin(), png.end()), t);
    };
    // The phone has no player yet, so there is nobody to give the picture to.
    EXPECT_TRUE(photo(good, OnSetup()).empty()) << "before joining";
    r.Say(1, Join("Ann"), OnSetup());
    auto taken = photo(good, OnSetup({"Ann"}));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].kind, PhoneRoom::Action::Kind::Photo);
    EXPECT_EQ(taken[0].player, "Ann");
    // The bytes arrive as they were sent, not encoded again.
    EXPECT_EQ(taken[0].png, good);

    // Twenty bytes hold the 8-byte signature, the length and type of the first chunk and the
    // width, four each. The height is already missing, so the size can't be read.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 20);
    // One byte over the limit, with a real picture at the front, so the size is what is wrong and
    // not the beginning of the file.
    std::vector<uint8_t> huge(PhoneRoom::MAX_PHOTO_BYTES + 1, 0);
    std::copy(good.begin(), good.end(), huge.begin());
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"wider than a photo may be", Png(1025, 2)},
        {"not a PNG", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"cut short", truncated},
        {"over the size limit", huge},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(photo(c.bytes, OnSetup({"Ann"})).empty()) << c.what;
    // The same picture was taken on the setup screen; photos are not accepted once the match is
    // on.
    EXPECT_TRUE(photo(good, Match(0, false, 0)).empty()) << "during the match";
}

TEST(PhoneRoom, ARenamedRowKeepsItsPhone)
{
    Room r;
    r.room.Opened(1);
    r.Say(1, Join("Ann"), OnSetup());
    // The seat is tied to the name, so a row renamed on the setup screen has to be renamed here
    // too, or the phone would go on speaking for a player who no longer exists.
    r.room.Rename("Ann", "Anna");
    EXPECT_TRUE(r.room.HasPlayer("Anna"));
    EXPECT_FALSE(r.room.HasPlayer("Ann"));
    PhoneRoom::Table t = Match(0, true, 1);
    // The table must carry the new name as well, since whose turn it is gets settled through it.
    t.players = {"Anna", "Bob"};
    auto thrown = r.Say(1, Swipe(1), t);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].player, "Anna");
}

TEST(PhoneRoom, ForgettingARowLetsItsPhoneGo)
{
    Room r;
    r.room.Opened(1);
    r.Say(1, Join("Ann"), OnSetup());
    // Unlike a lost connection, this gives up the seat: the phone is closed, the name is free and
    // later messages from that connection do nothing.
    r.room.Forget("Ann");
    r.Collect();
    EXPECT_TRUE(r.Closed(1));
    EXPECT_FALSE(r.room.HasPlayer("Ann"));
    EXPECT_TRUE(r.Say(1, Swipe(1), Match(0, true, 1)).empty());
}

TEST(PhoneRoom, ANewGreetingReachesEveryPhoneAtOnce)
{
    Room r;
    // Set before any phone is there: the room keeps the greeting and sends it to each one that
    // opens.
    r.room.SetGreeting(R"({"type":"hello","words":{"join":"Join"}})");
    r.room.Opened(1);
    r.Collect();
    EXPECT_EQ(r.Last(1, "hello")->Text(), R"({"type":"hello","words":{"join":"Join"}})");
    r.sent.clear();
    r.room.SetGreeting(R"({"type":"hello","words":{"join":"Dołącz"}})");
    r.room.SetGreeting(R"({"type":"hello","words":{"join":"Dołącz"}})"); // the same: once
    r.Collect();
    // One phone is open and the greeting changed once, so one message is expected from the two
    // calls.
    ASSERT_EQ(r.sent.size(), 1u);
    EXPECT_NE(r.sent[0].text.find("Dołącz"), std::string::npos);
}

TEST(PhoneRoom, APhoneNotInYetIsOfferedTheSeatsNoPhoneHolds)
{
    Room r;
    const PhoneRoom::Table match = Match(0, true, 1);
    r.room.Opened(1);
    r.room.Opened(2);
    // Neither phone has joined, so Show offers them seats instead of a status. The match takes no
    // new players, which the offer says too.
    r.room.Show(match);
    r.Collect();
    auto offer = r.Last(2, "seats");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Strings("free"), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(offer->Bool("newPlayers"), false);

    // A seat is taken by its name alone (a match has its colours); the others hear it is gone.
    EXPECT_TRUE(r.Say(1, R"({"type":"join","name":"Bob"})", match).empty());
    EXPECT_EQ(r.Last(1, "joined")->String("player"), "Bob");
    // The offer to the second phone came from the first one's join, with no call to Show in
    // between.
    EXPECT_EQ(r.Last(2, "seats")->Strings("free"), (std::vector<std::string>{"Ann", "Cy"}));
    // The seat's phone is told the turn, not seats.
    r.sent.clear();
    // The first phone has its seat and the second already knows what is free, so neither is told
    // anything.
    r.room.Show(match);
    r.Collect();
    EXPECT_FALSE(r.Last(1, "seats"));
    EXPECT_TRUE(r.sent.empty()) << "nothing changed, nothing sent";

    // A seat gone away stays its phone's: no other phone takes it, a stranger's secret neither.
    r.room.Closed(1);
    r.Say(2, R"({"type":"join","name":"Bob"})", match);
    EXPECT_TRUE(r.Last(2, "refused"));
    EXPECT_FALSE(r.Last(2, "joined"));
}

TEST(PhoneRoom, OnTheSetupScreenASavedMatchsSeatsAreOfferedBesideANewPlayersForm)
{
    Room r;
    PhoneRoom::Table setup = OnSetup({"Ann", "Bob"}); // the saved match's players as rows
    // Names listed here are seats that can be taken by name, while the screen still lets new
    // players in. Both kinds of join are possible at once.
    setup.saved = {"Ann", "Bob"};
    r.room.Opened(1);
    r.room.Opened(2);
    r.room.Show(setup);
    r.Collect();
    EXPECT_EQ(r.Last(1, "seats")->Strings("free"), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(r.Last(1, "seats")->Bool("newPlayers"), true);

    // Ann's seat: no row is added for it, and it counts for Continue.
    EXPECT_TRUE(r.Say(1, R"({"type":"join","name":"Ann"})", setup).empty());
    EXPECT_EQ(r.Last(1, "joined")->String("player"), "Ann");
    EXPECT_TRUE(r.room.HasPlayer("Ann"));
    // A new player may not come in under the name of a seat a phone holds, nor of a row.
    PhoneRoom::Table noRows = OnSetup({"Cy"});
    noRows.saved = {"Ann", "Bob"};
    // This join has a colour, so it asks for a new player. Ann is not among the rows of this
    // table, so the refusal comes from the phone that holds her seat.
    EXPECT_TRUE(r.Say(2, Join("Ann"), noRows).empty());
    EXPECT_TRUE(r.Last(2, "refused"));
    // A new name is a new row.
    auto added = r.Say(2, Join("Dee"), noRows);
    ASSERT_EQ(added.size(), 1u);
    // Dee is neither a row nor a seat, so the game is asked to add her.
    EXPECT_EQ(added[0].kind, PhoneRoom::Action::Kind::Join);
}

TEST(PhoneRoom, APageAskingWhetherItsConnectionHoldsIsAnswered)
{
    // Joined or not, and without a line in the log: a page back from sleep asks each time.
    Room r;
    r.room.Opened(1);
    r.Say(1, R"({"type":"ping"})", OnSetup());
    EXPECT_TRUE(r.Last(1, "pong"));
    r.Say(1, Join("Ann"), OnSetup());
    // Without this the second check would find the pong sent before joining.
    r.sent.clear();
    r.Say(1, R"({"type":"ping"})", OnSetup({"Ann"}));
    EXPECT_TRUE(r.Last(1, "pong"));
    EXPECT_FALSE(Log::Contains("Phones: ignored"));
}
