// The match record: its bytes round trip, every impossible or foreign file reads as no match,
// photos are kept as the PNG bytes they came in.
#include "match/SavedMatch.h"
#include "platform/core/Log.h"
#include "platform/system/File.h"
#include "tests/match/MatchRecords.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A match that must read back whole: three players in mode 1, one photo out of three, and the
// first winner index that is neither 0 nor the active player. The impossible cases built with
// changed() start from this record, so it has to stay valid, or they would be refused for the
// wrong reason.
GameData Sample()
{
    GameData record = Record({"Ann", "Bob", "Cy"}, 1);
    record.photo[1] = PicturePng(8, {200, 40, 90, 255});
    // Three different numbers, so swapped entries show up in a comparison. 44 lies past the 41
    // numbered fields of the Standard board, which mode 1 takes as the place of a finished player,
    // and that fits the winner set below.
    record.fieldNR = {3, 0, 44};
    record.activePlayer = 1;
    record.winnerId = 2;
    record.map = "Meadow";
    return record;
}

// Compares member by member with EXPECT, so one mismatch is named and the rest are still checked.
// A member takes part once it has a line here; the house tasks and the state of a turn under way
// have none.
void ExpectSame(const GameData& a, const GameData& b)
{
    EXPECT_EQ(a.playerName, b.playerName);
    EXPECT_EQ(a.red, b.red);
    EXPECT_EQ(a.green, b.green);
    EXPECT_EQ(a.blue, b.blue);
    EXPECT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(a.photo, b.photo);
    EXPECT_EQ(a.fieldNR, b.fieldNR);
    EXPECT_EQ(a.activePlayer, b.activePlayer);
    EXPECT_EQ(a.winnerId, b.winnerId);
    EXPECT_EQ(a.map, b.map);
    EXPECT_EQ(a.gameMode, b.gameMode);
    EXPECT_EQ(a.turnsToMiss, b.turnsToMiss);
}

// ---------------------------------------------------------------- the record

TEST(GameDataRecord, NewRecordDefaults)
{
    // The constructor is given the number of players and sizes the arrays that hold one entry per
    // player, so they can be filled by index afterwards, as Record() does.
    GameData record(3);
    EXPECT_EQ(record.playerCount(), 3);
    EXPECT_EQ(record.playerName, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(record.photo.size(), 3u);
    EXPECT_FALSE(record.photo[0]);
    EXPECT_EQ(record.fieldNR, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(record.activePlayer, 0);
    EXPECT_EQ(record.winnerId, 0);
    EXPECT_EQ(record.gameMode, 0);
    EXPECT_EQ(record.map, "Standard");
}

TEST(GameDataRecord, RoundTripWithAndWithoutPhotos)
{
    // The first record mixes a present photo with absent ones, which makes the reader keep the
    // entries apart; the second has no photo and a single player, the smallest match allowed.
    GameData with = Sample();
    auto back = GameData::FromBytes(with.ToBytes());
    // The optional result is dereferenced on the next line, so the test has to stop here if the
    // record was refused.
    ASSERT_TRUE(back);
    ExpectSame(*back, with);
    EXPECT_FALSE(back->photo[0]); // absent, not empty

    GameData without = Record({"Solo"});
    back = GameData::FromBytes(without.ToBytes());
    ASSERT_TRUE(back);
    ExpectSame(*back, without);
}

TEST(GameDataRecord, TheTurnsToMissAreKeptAndRecordsFromBeforeReadAsNone)
{
    GameData resting = Sample();
    // One entry per player is the length the reader insists on: {1} for three players is refused
    // in the table of impossible files.
    resting.turnsToMiss.assign(resting.playerName.size(), 0);
    // 1 is the highest count accepted; 2 is among the refused cases.
    resting.turnsToMiss[1] = 1;
    auto back = GameData::FromBytes(resting.ToBytes());
    ASSERT_TRUE(back);
    ExpectSame(*back, resting);

    // The record as the game wrote it before rest fields (layout 2): it ends with the house
    // tasks.
    RecordWriter record = EarlierMatchRecord(2, {3, 0}, "Family");
    // EarlierMatchRecord() stops after the game mode, so these two arrays complete layout 2. The
    // order matters, as values are written without names: first the field numbers, then the texts,
    // here "Clap" for field 2.
    record.WriteIntArray(std::vector<int>{2});
    record.WriteStringArray(std::vector<std::string>{"Clap"});
    std::string why;
    back = GameData::FromBytes(record.ToBytes(), &why);
    ASSERT_TRUE(back) << why;
    // The old bytes say nothing about rests, so the reader has to supply one zero for each of the
    // two players rather than leave the array empty.
    EXPECT_EQ(back->turnsToMiss, (std::vector<int>{0, 0}));
    EXPECT_EQ(back->houseTaskText, (std::vector<std::string>{"Clap"}));
}

// Each case is read by FromBytes, which must refuse it and give a reason containing the expected
// words. Checking the reason matters: a record refused for some other fault would otherwise pass
// as a success.
TEST(GameDataRecord, ImpossibleOrForeignFilesReadAsNoMatch)
{
    struct Case {
        const char* what;
        // A function rather than finished bytes, so each file is built when the loop reaches its
        // case.
        std::function<std::vector<uint8_t>()> bytes;
        const char* reason;
    };
    // Turns an edit of the sample into a builder of bytes. The inner lambda copies the edit,
    // because it runs in the loop below, long after this call and its parameter are gone.
    auto changed = [](std::function<void(GameData&)> change) {
        return [change] {
            GameData r = Sample();
            change(r);
            return r.ToBytes();
        };
    };
    const Case cases[] = {
        {"not a record",
         [] {
             return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'};
         },
         "not a record"},
        {"an empty file", [] { return std::vector<uint8_t>{}; }, "not a record"},
        {"another record type",
         [] {
             // A complete record under another type name. It gets the same reason as a damaged
             // file, so the type is judged before the contents.
             RecordWriter w("Options", 1);
             w.BeginArray(0);
             return w.ToBytes();
         },
         "not a record"},
        {"a cut file",
         [] {
             auto b = Sample().ToBytes();
             // Half the length leaves the beginning intact and loses the end.
             b.resize(b.size() / 2);
             return b;
         },
         "not a record"},
        {"a flipped byte",
         [] {
             auto b = Sample().ToBytes();
             // Turns over one bit in the middle and leaves the length alone. The expected reason
             // is the one for a file that is no record at all, so the damage has to be noticed
             // before the members are judged.
             b[b.size() / 2] ^= 0x40;
             return b;
         },
         "not a record"},
        {"values of other kinds",
         [] {
             // Type and layout are right, but a whole number stands where the names should begin.
             // The file passes as a record and fails as a match, hence the different reason.
             RecordWriter w(GameData::RECORD_TYPE, GameData::LAYOUT);
             w.WriteInt(3);
             return w.ToBytes();
         },
         "not a match record"},
        {"arrays of different lengths", changed([](GameData& r) { r.green.pop_back(); }),
         "different lengths"},
        {"a missing photo entry", changed([](GameData& r) { r.photo.pop_back(); }),
         "different lengths"},
        {"no players", [] { return GameData(0).ToBytes(); }, "no players"},
        {"active player past the end", changed([](GameData& r) { r.activePlayer = 3; }),
         "active player"},
        {"negative active player", changed([](GameData& r) { r.activePlayer = -1; }),
         "active player"},
        {"winner past the end", changed([](GameData& r) { r.winnerId = 7; }), "winner"},
        {"negative field", changed([](GameData& r) { r.fieldNR[2] = -1; }), "negative field"},
        {"red above 1", changed([](GameData& r) { r.red[0] = 1.5f; }), "colour channel"},
        {"alpha below 0", changed([](GameData& r) { r.alpha[1] = -0.1f; }), "colour channel"},
        {"blue not a number",
         changed([](GameData& r) { r.blue[2] = std::numeric_limits<float>::quiet_NaN(); }),
         "colour channel"},
        {"game mode 7", changed([](GameData& r) { r.gameMode = 7; }), "game mode 7"},
        {"game mode -1", changed([](GameData& r) { r.gameMode = -1; }), "game mode -1"},
        {"an empty name", changed([](GameData& r) { r.playerName[1] = ""; }), "empty name"},
        {"a name of bytes that are no text",
         changed([](GameData& r) { r.playerName[1] = "Ann\xFF\xFE"; }), "not UTF-8"},
        {"a name cut inside a letter", changed([](GameData& r) { r.playerName[0] = "Zo\xC5"; }),
         "not UTF-8"},
        {"a house task of bytes that are no text", changed([](GameData& r) {
             // The field is set along with the text so that the two arrays stay equally long and
             // the text is what gets refused. C0 80 is a two-byte spelling of the zero character,
             // which UTF-8 forbids.
             r.houseTaskField = {1};
             r.houseTaskText = {"Sing \xC0\x80"};
         }),
         "not UTF-8"},
        {"a field beyond any board",
         changed([](GameData& r) { r.fieldNR[0] = std::numeric_limits<int>::max(); }),
         "beyond any board"},
        {"no board", changed([](GameData& r) { r.map = ""; }), "board name"},
        {"turns to miss for fewer players", changed([](GameData& r) { r.turnsToMiss = {1}; }),
         "one per player"},
        {"two turns to miss", changed([](GameData& r) { r.turnsToMiss[1] = 2; }),
         "2 turns to miss"},
        {"turns to miss below 0", changed([](GameData& r) { r.turnsToMiss[0] = -1; }),
         "-1 turns to miss"},
        {"a stage of the turn past the clock", changed([](GameData& r) { r.turnStage = 6; }),
         "turn stage 6"},
        {"a throw of seven", changed([](GameData& r) { r.thrown = 7; }), "a throw of 7"},
        {"thrown without a number", changed([](GameData& r) {
             // Stage 1 comes after the throw, so the number thrown must be known. The sample never
             // sets it.
             r.turnStage = 1;
             r.walks = {0, 3};
         }),
         "without its number"},
        {"a walk while waiting for the throw", changed([](GameData& r) {
             // The sample's stage is left as it was, and in that stage nobody may be walking yet.
             r.walks = {0, 3};
         }),
         "do not fit"},
        {"walking with no walk", changed([](GameData& r) { r.turnStage = 2; }), "do not fit"},
        {"a walk of half a pair", changed([](GameData& r) {
             // Stage 2 allows walks, so the odd count is what is wrong: walks are stored as pairs
             // in one flat array, and {0, 3, 1} leaves a 1 without its partner.
             r.turnStage = 2;
             r.walks = {0, 3, 1};
         }),
         "do not pair"},
        {"a walk of a player not in the match", changed([](GameData& r) {
             // The first number of a pair is a player's index. With three players it may be 0 to
             // 2, so 5 names nobody.
             r.turnStage = 2;
             r.walks = {5, 3};
         }),
         "a walk of player 5"},
        {"a clock's time left with no clock running",
         changed([](GameData& r) { r.clockLeftMs = 4000; }), "outside a running clock"},
        {"a clock's time left below nothing", changed([](GameData& r) {
             r.turnStage = 5;
             r.clockLeftMs = -2;
         }),
         "outside a running clock"},
        {"a clock longer than any board's", changed([](GameData& r) {
             // One millisecond above the limit, taken from the constant so that the case stays at
             // the edge if the limit moves.
             r.turnStage = 5;
             r.clockLeftMs = GameData::MOST_CLOCK_MS + 1;
         }),
         "outside a running clock"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a reason left from the one before cannot satisfy
        // the search.
        std::string why;
        EXPECT_FALSE(GameData::FromBytes(c.bytes(), &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

// Each bound at its edge: the last value that is a match and the first that is not.
TEST(GameDataRecord, BoundsHoldAtTheirEdges)
{
    // Names such as P0 and P1999 are short and all different, so the number of players is the one
    // thing that can be refused.
    auto players = [](int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back("P" + std::to_string(i));
        return Record(names);
    };
    // One player, so the length of the name decides. Letters are counted, not bytes: the sixteen
    // letters of the repeated Polish word take 28 bytes and pass. Blanks count too: three of them
    // and fourteen letters make 17, which is refused.
    auto named = [](const std::string& name) { return Record({name}); };
    struct Case {
        const char* what;
        GameData record;
        bool isAMatch;
    } cases[] = {
        {"one player", players(1), true},
        {"twelve players", players(12), true},
        {"thirteen players", players(13), false},
        {"2000 players", players(2000), false},
        {"sixteen letters", named("Abcdefghijklmnop"), true},
        {"seventeen letters", named("Abcdefghijklmnopq"), false},
        {"sixteen letters of two bytes", named("ŻółwŻółwŻółwŻółw"), true},
        {"seventeen letters of two bytes", named("ŻółwŻółwŻółwŻółwż"), false},
        {"blanks count as typed", named("   Abcdefghijklmn"), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(GameData::FromBytes(c.record.ToBytes(), &why).has_value(), c.isAMatch)
            << c.what << ": " << why;
    }
}

TEST(GameDataRecord, APlayerCountPastTheLimitIsRefusedBeforeAnythingIsRead)
{
    // Type and layout are the current ones, so the reader gets as far as the array of names.
    RecordWriter w(GameData::RECORD_TYPE, GameData::LAYOUT);
    w.BeginArray(100000); // as many names as claimed would take a long time to build
    // One name follows where 100000 were claimed. The reason must quote the claimed count and the
    // limit, which shows that the count itself was refused, not the missing names.
    w.WriteString("x");
    std::string why;
    EXPECT_FALSE(GameData::FromBytes(w.ToBytes(), &why));
    EXPECT_NE(why.find("array of 100000 entries, more than the 12"), std::string::npos) << why;
}

TEST(GameDataRecord, PhotosAreCheckedFromTheirHeaderAgainstTheSideLimit)
{
    GameData record = Record({"Ann", "Bob", "Cy"});
    // 1024 is the longest side accepted and 1025 the first one refused.
    record.photo[0] = PicturePng(1024, {10, 20, 30, 255});
    record.photo[1] = PicturePng(1025, {10, 20, 30, 255});
    record.photo[2] = PicturePng(8, {10, 20, 30, 255});
    // A PNG ends with an empty closing chunk of 12 bytes: length, type and checksum, four each.
    // Cutting it off damages the file while the header with the picture's size stays readable.
    record.photo[2]->resize(record.photo[2]->size() - 12); // damaged past the header
    // Reading the record does not judge the photos: the one that is too large comes through here
    // and goes in the separate step below, which answers how many it dropped.
    auto back = GameData::FromBytes(record.ToBytes());
    ASSERT_TRUE(back);
    // The log is shared by the whole program, so it is emptied to make sure the line found below
    // comes from this call.
    Log::Clear();
    EXPECT_EQ(back->DropUnreadablePhotos(), 1);
    EXPECT_TRUE(back->photo[0].has_value());
    EXPECT_FALSE(back->photo[1].has_value());
    EXPECT_TRUE(Log::Contains("larger than 1024x1024"));
    // Its pixels are decoded once, by the token, which then shows the blank picture.
    EXPECT_TRUE(back->photo[2].has_value());
}

// Two checks work together: Problem() judges the record alone, ProblemOnBoard() judges it against
// a board's number of fields. Each case passes the first, so that a complaint can come from the
// second alone.
TEST(GameDataRecord, ARecordMustFitItsModeOnItsBoard)
{
    // Fields run from 0 to 41, so a player on 41 is still on the board. With two players in mode
    // 1, 43 and 44 are accepted for those who finished and 45 is too high. The first to finish has
    // the higher one: in {43, 44} the winner is player 1.
    const int fields = 42; // the start and 41 fields
    struct Case {
        const char* what;
        int mode;
        std::vector<int> fieldNR;
        // An index into the players. 0 also stands in a match nobody has won yet, so it is
        // accepted with {3, 0}, while 1 is refused before anyone has finished.
        int winnerId;
        const char* problem; // "" for a match that can be played
    } cases[] = {
        {"mode 0 under way", 0, {3, 41}, 0, ""},
        {"mode 1 under way", 1, {3, 0}, 0, ""},
        {"mode 1, the first finisher wins", 1, {44, 7}, 0, ""},
        {"mode 1, two finished", 1, {43, 44}, 1, ""},
        {"a finished player in mode 0", 0, {44, 7}, 0, "yet the match goes on"},
        {"a winner who has not finished", 1, {44, 7}, 1, "the winner has not finished"},
        {"a winner before anyone finished", 1, {3, 7}, 1, "before anyone has finished"},
        {"past the ghost numbers", 1, {45, 7}, 0, "on field 45"},
    };
    for (const Case& c : cases) {
        GameData record = Record({"Ann", "Bob"}, c.mode);
        record.fieldNR = c.fieldNR;
        record.winnerId = c.winnerId;
        ASSERT_EQ(record.Problem(), "") << c.what;
        const std::string problem = record.ProblemOnBoard(fields);
        // The good cases need an exact comparison: searching for an empty string succeeds in any
        // text, so the branch below would accept every problem.
        if (*c.problem == 0)
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
}

// ---------------------------------------------------------------- the file

TEST(SavedMatchFile, LoadAnswersNoneForNoFileAndWarnsForABadOne)
{
    TempFolder data;
    Log::SetEcho(false);
    // The next check wants a log with no lines at all, so lines left by earlier tests have to go
    // first.
    Log::Clear();
    EXPECT_FALSE(SavedMatch::Load(data / "GameData.dat"));
    // Having no saved match is normal, so it is answered with nothing and without a warning.
    EXPECT_TRUE(Log::Lines().empty());

    GameData bad = Sample();
    // Player 9 of three cannot have won. The bytes still form an intact record, so it is the match
    // inside that gets refused.
    bad.winnerId = 9;
    ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", bad.ToBytes()));
    EXPECT_FALSE(SavedMatch::Load(data / "GameData.dat"));
    EXPECT_TRUE(Log::Contains("can't be continued", LogLevel::Warning));

    // Written over the bad file at the same path, so Load has to read the disk again and not
    // answer from its earlier failure.
    ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", Sample().ToBytes()));
    auto good = SavedMatch::Load(data / "GameData.dat");
    ASSERT_TRUE(good);
    ExpectSame(*good, Sample());
    // LoadFile hands back the bytes as they lie on the disk, and an empty vector for a missing
    // file. The comparison relies on equal records giving equal bytes.
    EXPECT_EQ(SavedMatch::LoadFile(data / "GameData.dat"), Sample().ToBytes());
    EXPECT_TRUE(SavedMatch::LoadFile(data / "missing.dat").empty());
}

TEST(SavedMatchFile, PhotoBytesThatAreNoPictureLoadAsNoPhoto)
{
    TempFolder data;
    Log::SetEcho(false);
    Log::Clear();
    GameData record = Sample();
    // Starts like a PNG signature and then breaks off. It replaces Ann's entry and leaves Bob's
    // good photo alone, so the test can tell them apart.
    record.photo[0] = std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3};
    ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", record.ToBytes()));
    auto loaded = SavedMatch::Load(data / "GameData.dat");
    // A bad photo costs the photo and not the match: the record loads, Ann's entry becomes absent
    // and the log names her.
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->photo[0]);
    EXPECT_EQ(loaded->photo[1], Sample().photo[1]);
    EXPECT_TRUE(Log::Contains("The saved photo of Ann is not a PNG picture", LogLevel::Warning));
}

} // namespace
