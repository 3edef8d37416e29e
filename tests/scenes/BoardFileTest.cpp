// Board files: every rule a board must keep, reported with the file and the line; the folder
// of boards in file-name order; and the Standard board itself.
#include "scenes/BoardFile.h"
#include "platform/core/Application.h"
#include "platform/core/Bounds.h"
#include "scenes/AppObject.h"
#include "scenes/BoardPieces.h"
#include "scenes/BoardScene.h"
#include "scenes/FieldKinds.h"
#include "tests/system/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The phrase names the tests treat as the dictionary. A key outside the set gets a board refused,
// which is why the broken boards use TaskJuggle; a new test with another key must add it here
// first.
const std::set<std::string> KEYS = {"TaskSing", "MoveRocket", "JumpShortcut", "StartField"};

// Passes the fixed file name test.xml, which the checks below expect back in BoardProblem::file
// and at the front of text().
std::optional<BoardFile> Parse(const std::string& xml, std::vector<BoardProblem>& problems)
{
    return BoardFile::Parse(xml, "test.xml", KEYS, problems);
}

// A valid board to break: lines 1 board, 2 start, 3.. fields 1, 2, 3.
std::string Board(const std::string& fields, const std::string& start = "<start x=\"0\" y=\"0\"/>",
                  const std::string& name = "Test")
{
    // The line breaks matter: with a one-line start and one line per field, field n stands on line
    // n + 2 of the board, and the expected lines in the tests are counted that way.
    return "<board name=\"" + name + "\">\n" + start + "\n" + fields + "</board>\n";
}

// Puts field n at x = 10 * n on the line y = 0, so neighbours are 10 apart, above the least
// spacing of 5. Field 12 lies at x = 120, the edge of the table, so this helper serves tracks of
// up to 12 fields. The rest goes in as raw attribute text, which lets a test write a wrong one.
std::string F(int n, const std::string& rest = "") // a field line
{
    return "<field number=\"" + std::to_string(n) + "\" x=\"" + std::to_string(10 * n) +
           "\" y=\"0\" " + rest + "/>\n";
}

TEST(BoardRules, AValidBoardReadsAsWritten)
{
    std::vector<BoardProblem> problems;
    auto board = Parse(Board(F(1, "kind=\"task\" key=\"TaskSing\"") +
                             F(2, "kind=\"moving\" fieldsToMove=\"-1\" forward=\"false\" "
                                  "key=\"MoveRocket\"") +
                             F(3, "kind=\"moveTo\" moveTo=\"5\" key=\"JumpShortcut\"") + F(4) +
                             F(5, "kind=\"number\"")),
                       problems);
    // The message is evaluated only when the check fails, so problems[0] is not touched for a good
    // board. It relies on a refused board leaving at least one problem.
    ASSERT_TRUE(board) << problems[0].text();
    EXPECT_EQ(board->name, "Test");
    // The start takes index 0, so five numbered fields make six entries and an index into fields
    // equals the field's number.
    ASSERT_EQ(board->fields.size(), 6u);
    EXPECT_EQ(board->fields[0].kind, BoardField::Kind::Start);
    EXPECT_EQ(board->fields[1].kind, BoardField::Kind::Task);
    EXPECT_EQ(board->fields[1].key, "TaskSing");
    EXPECT_EQ(board->fields[2].fieldsToMove, -1);
    EXPECT_FALSE(board->fields[2].forward);
    // Field 2 has fieldsToMove -1 and forward false. Only the size of the number counts, so it
    // goes 2 - 1 = 1; were the sign to turn the direction round again, it would end on 3.
    EXPECT_EQ(board->Destination(board->fields[2]), 1);
    EXPECT_EQ(board->fields[3].moveTo, 5);
    EXPECT_EQ(board->fields[4].position, (Vector2{40, 0}));
    EXPECT_EQ(board->fields[4].line, 6);
    EXPECT_EQ(board->lastNumber(), 5);
}

TEST(BoardRules, EveryKindOfFieldIsReadAsItsKindAndDocumented)
{
    // Each kind a file may name parses as that kind, and the board guide's list of kinds has
    // a line for it.
    std::ifstream guide(std::filesystem::path(OMBRELUNE_SOURCE_ASSETS) / ".." / "docs" /
                        "boards.md");
    // The guide is found beside the source assets folder, in docs, so moving either of them breaks
    // this test.
    ASSERT_TRUE(guide);
    const std::string text{std::istreambuf_iterator<char>(guide), {}};
    for (const FieldKindEntry& kind : FieldKinds::All()) {
        if (*kind.name == '\0') continue; // the start is its own element
        SCOPED_TRACE(kind.name);
        // Reads as "if it sends on, it has a destination"; the next check likewise demands that a
        // kind needing a text may also carry one.
        EXPECT_TRUE(!kind.sendsOn || kind.destination) << "a kind that sends on names where to";
        EXPECT_TRUE(kind.takesText || !kind.needsText);
        // The search takes in the indent, the dash and both backticks, so the guide's list must
        // keep exactly this layout. The closing backtick keeps a name from matching the beginning
        // of a longer one.
        EXPECT_NE(text.find("  - `" + std::string(kind.name) + "`"), std::string::npos)
            << "docs/boards.md has no line for the kind";
        // Adds just what the kind can't do without. The moveTo target is field 3, which is neither
        // the field itself nor a sender, so no other rule gets in the way; moving by 1 from field
        // 2 lands on a plain field as well.
        std::string extra = kind.needsText ? " key=\"TaskSing\"" : "";
        if (kind.kind == FieldKind::MoveTo) extra += " moveTo=\"3\"";
        if (kind.kind == FieldKind::Moving) extra += " fieldsToMove=\"1\"";
        std::vector<BoardProblem> problems;
        // The kind under test sits in the middle, as field 2, because the last field must be a
        // plain one and would refuse some kinds.
        auto board = Parse(
            Board(F(1) + F(2, "kind=\"" + std::string(kind.name) + "\"" + extra) + F(3)), problems);
        ASSERT_TRUE(board) << problems[0].text();
        EXPECT_EQ(board->fields[2].kind, kind.kind);
    }
}

TEST(BoardRules, EachBrokenRuleIsReportedWithItsLine)
{
    // One broken board: the line where the problem must be reported, and a piece of the rule's
    // wording. The piece is searched for, so it need not be the whole sentence.
    struct Case {
        const char* what;
        std::string xml;
        int line;
        const char* rule;
    };
    // Three good field lines, for the cases where the fault lies in the board element or the
    // start.
    const std::string ok3 = F(1) + F(2) + F(3);
    // Each board should break the named rule on the given line, with field n on line n + 2 where
    // Board and F build it. The int limits matter in the fieldsToMove cases: -2147483648 has no
    // positive counterpart in an int, so taking its size there would overflow, while 2147483648
    // doesn't fit at all and is reported as no whole number instead of as too long. In the last
    // case field 1 leads to field 2, itself a sender, and the problem belongs to field 1's line.
    const Case cases[] = {
        {"not XML", "<board name=\"T\">\n<start x=\"0\" y=\"0\">\n</board>", 3, "not well-formed"},
        {"another document", "<deck name=\"T\"/>", 1, "must be <board>"},
        {"no name", "<board>\n<start x=\"0\" y=\"0\"/>\n" + ok3 + "</board>", 1, "needs a name"},
        {"the setup screen's name", Board(ok3, "<start x=\"0\" y=\"0\"/>", "CustomizeGame"), 1,
         "belongs to the setup screen"},
        {"no start", "<board name=\"T\">\n" + ok3 + "</board>", 1, "needs a <start>"},
        {"two starts", Board(F(1) + "<start x=\"1\" y=\"1\"/>\n" + F(2)), 4, "start field"},
        {"no fields", Board(""), 1, "at least one field"},
        {"a gap", Board(F(1) + F(3) + F(4)), 4, "without gaps: field 2 was expected here, not 3"},
        {"a repeat", Board(F(1) + F(1) + F(2)), 4, "field 2 was expected here, not 1"},
        {"no number", Board(F(1) + "<field x=\"0\" y=\"0\"/>\n" + F(3)), 4, "needs its number"},
        {"no place", Board(F(1) + "<field number=\"2\" x=\"0\"/>\n" + F(3)), 4, "its place"},
        {"a place that is no number",
         Board(F(1) + "<field number=\"2\" x=\"1e\" y=\"0\"/>\n" + F(3)), 4, "its place"},
        {"an unknown kind", Board(F(1) + F(2, "kind=\"trapdoor\"") + F(3)), 4,
         "unknown kind 'trapdoor'"},
        {"an unknown element", Board(F(1) + "<bridge/>\n" + F(2)), 4, "unknown element <bridge>"},
        {"an unknown attribute", Board(F(1) + F(2, "colour=\"red\"") + F(3)), 4,
         "unknown attribute 'colour'"},
        {"a task without a key", Board(F(1) + F(2, "kind=\"task\"") + F(3)), 4, "needs a key"},
        {"a key missing from the dictionary",
         Board(F(1) + F(2, "kind=\"task\" key=\"TaskJuggle\"") + F(3)), 4,
         "'TaskJuggle' is missing from the dictionary"},
        {"a swap without its text", Board(F(1) + F(2, "kind=\"swap\"") + F(3)), 4, "needs a key"},
        {"a rest that names a target",
         Board(F(1) + F(2, "kind=\"rest\" moveTo=\"1\" key=\"TaskSing\"") + F(3)), 4,
         "unknown attribute 'moveTo'"},
        {"a last field that swaps", Board(F(1) + F(2) + F(3, "kind=\"swap\" key=\"TaskSing\"")), 5,
         "last field must be a plain field (number, task)"},
        {"a last field that rests", Board(F(1) + F(2) + F(3, "kind=\"rest\" key=\"TaskSing\"")), 5,
         "last field must be a plain field"},
        {"a last field that sends on",
         Board(F(1) + F(2) + F(3, "kind=\"moving\" fieldsToMove=\"1\" key=\"MoveRocket\"")), 5,
         "last field must be a plain field"},
        {"moveTo past the end",
         Board(F(1, "kind=\"moveTo\" moveTo=\"4\" key=\"JumpShortcut\"") + F(2) + F(3)), 3,
         "moveTo 4 is outside the track (0 to 3)"},
        {"moveTo before the start",
         Board(F(1) + F(2, "kind=\"moveTo\" moveTo=\"-1\" key=\"JumpShortcut\"") + F(3)), 4,
         "outside the track"},
        {"moveTo itself",
         Board(F(1) + F(2, "kind=\"moveTo\" moveTo=\"2\" key=\"JumpShortcut\"") + F(3)), 4,
         "to itself"},
        {"a moveTo without its field",
         Board(F(1) + F(2, "kind=\"moveTo\" key=\"JumpShortcut\"") + F(3)), 4, "needs moveTo"},
        {"moving by nothing",
         Board(F(1) + F(2, "kind=\"moving\" fieldsToMove=\"0\" key=\"MoveRocket\"") + F(3)), 4,
         "can't be 0"},
        {"a direction that is no switch",
         Board(F(1) +
               F(2, "kind=\"moving\" fieldsToMove=\"1\" forward=\"yes\" key=\"MoveRocket\"") +
               F(3)),
         4, "forward is true or false"},
        {"fieldsToMove longer than the track",
         Board(F(1) + F(2, "kind=\"moving\" fieldsToMove=\"4\" key=\"MoveRocket\"") + F(3)), 4,
         "fieldsToMove 4 is longer than the track (3 fields)"},
        {"fieldsToMove of the smallest int",
         Board(F(1) + F(2, "kind=\"moving\" fieldsToMove=\"-2147483648\" key=\"MoveRocket\"") +
               F(3)),
         4, "fieldsToMove -2147483648 is longer than the track"},
        {"fieldsToMove of the largest int",
         Board(F(1) + F(2, "kind=\"moving\" fieldsToMove=\"2147483647\" key=\"MoveRocket\"") +
               F(3)),
         4, "longer than the track"},
        {"fieldsToMove of minus the largest int",
         Board(F(1) +
               F(2, "kind=\"moving\" fieldsToMove=\"-2147483647\" forward=\"false\" "
                    "key=\"MoveRocket\"") +
               F(3)),
         4, "longer than the track"},
        {"fieldsToMove past any int",
         Board(F(1) + F(2, "kind=\"moving\" fieldsToMove=\"2147483648\" key=\"MoveRocket\"") +
               F(3)),
         4, "fieldsToMove as a whole number"},
        {"elements nested too deep",
         Board(F(1) +
               [] {
                   std::string deep;
                   for (int i = 0; i < 64; ++i)
                       deep += "<a>";
                   // Every element is closed again, so the text is well-formed and the depth is
                   // what gets it refused.
                   for (int i = 0; i < 64; ++i)
                       deep += "</a>";
                   return deep + "\n";
               }()),
         4, "nested deeper than 64 levels"},
        {"a chain of sending fields",
         Board(F(1, "kind=\"moveTo\" moveTo=\"2\" key=\"JumpShortcut\"") +
               F(2, "kind=\"moving\" fieldsToMove=\"1\" forward=\"false\" key=\"MoveRocket\"") +
               F(3)),
         3, "field 1 sends the token to field 2, which would send it on again"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so a problem left from an earlier board can't satisfy this
        // one.
        std::vector<BoardProblem> problems;
        EXPECT_FALSE(Parse(c.xml, problems)) << c.what;
        // Stops the test here, since the last check of the loop reads problems[0] for its message.
        ASSERT_FALSE(problems.empty()) << c.what;
        // One fault may bring several problems, so the expected rule may stand anywhere in the
        // list. Every problem that matches the wording must carry the expected line, though, not
        // just the first.
        bool found = false;
        for (const BoardProblem& p : problems)
            if (p.rule.find(c.rule) != std::string::npos) {
                found = true;
                EXPECT_EQ(p.line, c.line) << c.what << ": " << p.text();
                EXPECT_EQ(p.file, "test.xml");
            }
        EXPECT_TRUE(found) << c.what << ": " << problems[0].text();
    }
}

// A field line at a place of its own; portrait adds px and py.
std::string At(int n, const std::string& x, const std::string& y, const std::string& portrait = "")
{
    // The coordinates are taken as text, so that "120.01" or "1e6" reaches the parser exactly as
    // written.
    return "<field number=\"" + std::to_string(n) + "\" x=\"" + x + "\" y=\"" + y + "\" " +
           portrait + "/>\n";
}

// Every field on the table (240 x 132, or 150 x 264 for the portrait arrangement) and none on
// top of another: at the limits a board is taken, past them it is refused with the line.
TEST(BoardRules, FieldsLieOnTheTableAndApartAtAndPastTheLimits)
{
    // Here the expected wording is compared with the first problem alone, so a case must not trip
    // another rule earlier.
    struct Case {
        const char* what;
        std::string xml;
        int line; // 0: the board is taken
        const char* rule;
    };
    const std::string start = "<start x=\"0\" y=\"0\"/>";
    // The portrait cases give the start and every field a px and py, and keep the landscape places
    // good, so the portrait arrangement alone decides.
    const std::string portraitStart = "<start x=\"0\" y=\"0\" px=\"0\" py=\"0\"/>";
    const Case cases[] = {
        {"the table's corners",
         Board(At(1, "120", "66") + At(2, "-120", "-66") + At(3, "120", "-66")), 0, ""},
        {"just past the right wall", Board(At(1, "120.01", "0") + At(2, "30", "0")), 3,
         "x=120.01 y=0 is off the table: a field lies within x -120 to 120 and y -66 to 66"},
        {"just past the bottom wall", Board(At(1, "30", "0") + At(2, "60", "-66.5")), 4,
         "off the table"},
        {"far off, as a hostile file has it", Board(At(1, "100000", "0") + At(2, "30", "0")), 3,
         "x=100000 y=0 is off the table"},
        {"a million units off", Board(At(1, "30", "0") + At(2, "1e6", "1e6")), 4,
         "x=1e+06 y=1e+06 is off the table"},
        {"ten billion units off", Board(At(1, "-1e10", "0") + At(2, "30", "0")), 3,
         "off the table"},
        {"the largest float", Board(At(1, "30", "0") + At(2, "3.4e38", "0")), 4, "off the table"},
        {"the start off the table", Board(At(1, "30", "0"), "<start x=\"0\" y=\"70\"/>"), 2,
         "x=0 y=70 is off the table"},
        {"the portrait table's corners",
         Board(At(1, "30", "0", "px=\"75\" py=\"132\"") +
                   At(2, "60", "0", "px=\"-75\" py=\"-132\""),
               portraitStart),
         0, ""},
        {"past the portrait table",
         Board(At(1, "30", "0", "px=\"75.5\" py=\"0\"") + At(2, "60", "0", "px=\"0\" py=\"30\""),
               portraitStart),
         3, "px=75.5 py=0 is off the table: a field lies within px -75 to 75 and py -132 to 132"},
        {"a portrait place on the landscape table only",
         Board(At(1, "30", "0", "px=\"0\" py=\"200\"") + At(2, "60", "0", "px=\"0\" py=\"30\""),
               portraitStart),
         3, "py=200 is off the table"},
        {"exactly the spacing apart", Board(At(1, "5", "0") + At(2, "10", "0") + At(3, "10", "5")),
         0, ""},
        {"a hair closer than the spacing", Board(At(1, "30", "0") + At(2, "34.99", "0")), 4,
         "field 2 lies on top of field 1: fields lie at least 5 apart"},
        {"two fields at one place", Board(At(1, "30", "10") + At(2, "60", "0") + At(3, "30", "10")),
         5, "field 3 lies on top of field 1"},
        {"a field on the start", Board(At(1, "0", "3") + At(2, "30", "0")), 3,
         "field 1 lies on top of the start"},
        {"on top in the portrait arrangement only",
         Board(At(1, "30", "0", "px=\"0\" py=\"2\"") + At(2, "60", "0", "px=\"0\" py=\"30\""),
               portraitStart),
         3, "field 1 lies on top of the start in the portrait arrangement"},
    };
    for (const Case& c : cases) {
        std::vector<BoardProblem> problems;
        auto board = Parse(c.xml, problems);
        if (c.line == 0) {
            // A board that is taken may leave the list empty, so the message looks before it reads
            // problems[0].
            EXPECT_TRUE(board) << c.what << ": " << (problems.empty() ? "" : problems[0].text());
            continue;
        }
        EXPECT_FALSE(board) << c.what;
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems[0].line, c.line) << c.what << ": " << problems[0].text();
        EXPECT_NE(problems[0].text().find(c.rule), std::string::npos)
            << c.what << ": " << problems[0].text();
        // text() puts the file and the line before the rule, for example "test.xml:3: ".
        EXPECT_TRUE(problems[0].text().starts_with("test.xml:" + std::to_string(c.line) + ": "))
            << c.what;
    }
}

// The largest board there may be: a thousand fields on the table, each the spacing from the
// next, is taken; one more field, or one moved onto its neighbour, is refused.
TEST(BoardRules, AThousandFieldsFitTheTable)
{
    // Lays the fields out in rows of 49, 5 apart: columns 0 to 48 run from x = -120 to 120. Field
    // 1000 falls in column 20 of row 20, at (-20, 35), still on the table. Cell 0 is left to the
    // start, so the numbering of the cells begins with field 1. A moved of 0 matches no field and
    // leaves the grid whole.
    auto grid = [](int count, int moved) {
        std::string fields;
        for (int n = 1; n <= count; ++n) {
            const int column = n % 49, row = n / 49;
            const int x = -120 + 5 * column, y = -65 + 5 * row;
            // The shift of 3 leaves the moved field 2 from the next one and 8 from the one before.
            // The nearest fields in the rows above and below stay more than 5 away, so one pair
            // alone clashes.
            fields += At(n, std::to_string(n == moved ? x + 3 : x), std::to_string(y));
        }
        return Board(fields, "<start x=\"-120\" y=\"-65\"/>");
    };
    std::vector<BoardProblem> problems;
    auto board = Parse(grid(Bounds::MAX_FIELDS, 0), problems);
    ASSERT_TRUE(board) << problems[0].text();
    EXPECT_EQ(board->lastNumber(), Bounds::MAX_FIELDS);
    // Emptied before each further board, so that problems[0] and the count below speak of that
    // board only.
    problems.clear();
    // Field 1001 would still find a free cell on the table, so the number of fields is the one
    // thing wrong.
    EXPECT_FALSE(Parse(grid(Bounds::MAX_FIELDS + 1, 0), problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].rule.find("at most 1000 fields"), std::string::npos)
        << problems[0].text();
    problems.clear();
    EXPECT_FALSE(Parse(grid(Bounds::MAX_FIELDS, 500), problems));
    // Field 500 goes from x = -70 to -67 and field 501 lies at -65. Exactly one problem shows that
    // the other 998 fields and the start are not drawn into it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].rule.find("field 501 lies on top of field 500"), std::string::npos)
        << problems[0].text();
}

TEST(BoardRules, TheFolderOffersEveryGoodBoardInFileNameOrder)
{
    TempFolder folder;
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the folder is read.
    auto write = [&](const std::string& name, const std::string& xml) {
        std::ofstream(folder / name) << xml;
    };
    // Written out of name order, so the result can't be right just because files come back in the
    // order they were made. The broken board begins with field 2, and d_again.xml repeats the name
    // Castle.
    write("b_meadow.xml", Board(F(1) + F(2), "<start x=\"0\" y=\"0\"/>", "Meadow"));
    write("a_castle.xml", Board(F(1), "<start x=\"0\" y=\"0\"/>", "Castle"));
    write("c_broken.xml", Board(F(2), "<start x=\"0\" y=\"0\"/>", "Broken"));
    write("d_again.xml", Board(F(1), "<start x=\"0\" y=\"0\"/>", "Castle"));
    write("notes.txt", "not a board");

    std::vector<BoardProblem> problems;
    auto boards = BoardFile::LoadFolder(folder.path().string(), KEYS, problems);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].name, "Castle");
    EXPECT_EQ(boards[1].name, "Meadow");
    // One problem each for the broken board and the repeated name; notes.txt is passed over
    // without a word.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].text(),
              "c_broken.xml:3: the fields are numbered 1, 2, 3... without gaps: field 1 was "
              "expected here, not 2");
    // Of two boards with one name, the first in file-name order stays and the later file is
    // reported, with the earlier one named.
    EXPECT_EQ(problems[1].file, "d_again.xml");
    EXPECT_NE(problems[1].rule.find("comes already from a_castle.xml"), std::string::npos);
}

// A packaged data folder can't be listed: its index says which boards there are, in its order.
TEST(BoardRules, AnIndexedFolderOffersTheBoardsItsIndexNamesInThatOrder)
{
    TempFolder folder;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    };
    write("a_castle.xml", Board(F(1), "<start x=\"0\" y=\"0\"/>", "Castle"));
    write("b_meadow.xml", Board(F(1) + F(2), "<start x=\"0\" y=\"0\"/>", "Meadow"));
    write("c_unlisted.xml", Board(F(1), "<start x=\"0\" y=\"0\"/>", "Unlisted"));
    write(BoardFile::INDEX_FILE, "b_meadow.xml\r\n\na_castle.xml\n../outside.xml\nsub/x.xml\n");

    std::vector<BoardProblem> problems;
    auto boards = BoardFile::LoadIndexed(folder.path().string(), KEYS, problems);
    // The unlisted board is a good one and lies in the same folder, yet it is neither offered nor
    // reported: the index decides.
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].name, "Meadow");
    EXPECT_EQ(boards[1].name, "Castle");
    ASSERT_EQ(problems.size(), 2u) << "names that leave the folder are refused";
    EXPECT_EQ(problems[0].text(), "index.txt:4: '../outside.xml' is not a board file name");
    EXPECT_EQ(problems[1].text(), "index.txt:5: 'sub/x.xml' is not a board file name");
}

TEST(BoardRules, AFolderWithoutAnIndexIsReadInFileNameOrder)
{
    TempFolder folder;
    // No index is written here, so LoadIndexed has to go by the folder itself. The later name is
    // written first to show that the order comes from the names.
    std::ofstream(folder / "b.xml") << Board(F(1), "<start x=\"0\" y=\"0\"/>", "Second");
    std::ofstream(folder / "a.xml") << Board(F(1), "<start x=\"0\" y=\"0\"/>", "First");
    std::vector<BoardProblem> problems;
    auto boards = BoardFile::LoadIndexed(folder.path().string(), KEYS, problems);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].name, "First");
    // Doing without an index is an ordinary case, not a problem to report.
    EXPECT_TRUE(problems.empty());
}

// The build writes the index of the data folder: every built-in board, in file-name order.
TEST(BoardRules, TheBuiltDataFolderIndexesEveryBuiltInBoard)
{
    namespace fs = std::filesystem;
    std::vector<std::string> inSource;
    for (const auto& entry : fs::directory_iterator(fs::path(OMBRELUNE_SOURCE_ASSETS) / "boards"))
        if (entry.path().extension() == ".xml")
            inSource.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order, so they are sorted before the
    // comparison.
    std::sort(inSource.begin(), inSource.end());
    // This reads the build's output, not the source tree, so the data folder must have been built,
    // and built again after a board is added or removed.
    std::ifstream index(fs::path(OMBRELUNE_BINARY_DIR) / "assets" / "boards" /
                        BoardFile::INDEX_FILE);
    ASSERT_TRUE(index) << "the build writes boards/index.txt into the data folder";
    std::vector<std::string> listed;
    for (std::string line; std::getline(index, line);)
        if (!line.empty()) listed.push_back(line);
    // Compares the order as well as the names.
    EXPECT_EQ(listed, inSource);
}

// The length is the size of the move; forward gives its way, and the track's ends stop it.
TEST(BoardRules, FieldsToMoveUpToTheTrackLengthEitherWay)
{
    // The moving field is number 2 on a track from 0 to 3. Forward by 3 would reach 5 and stops at
    // 3; back by 3 would reach -1 and stops at 0. With -3 and forward false the result is again 0,
    // as the sign plays no part.
    struct Case {
        int fieldsToMove;
        const char* forward;
        int destination;
    } cases[] = {
        {3, "true", 3}, {1, "true", 3}, {3, "false", 0}, {1, "false", 1}, {-3, "false", 0}};
    for (const Case& c : cases) {
        std::vector<BoardProblem> problems;
        // The other fields are plain, so no landing place sends the token on and the rule against
        // chains stays out of it.
        auto board =
            Parse(Board(F(1) +
                        F(2, "kind=\"moving\" fieldsToMove=\"" + std::to_string(c.fieldsToMove) +
                                 "\" forward=\"" + c.forward + "\" key=\"MoveRocket\"") +
                        F(3)),
                  problems);
        ASSERT_TRUE(board) << c.fieldsToMove << ": " << problems[0].text();
        EXPECT_EQ(board->Destination(board->fields[2]), c.destination) << c.fieldsToMove;
    }
}

// An entry that can't be looked at, or is not a file, is skipped with one line naming it.
TEST(BoardRules, TheFolderSkipsWhatCanNotBeReadAndOffersTheRest)
{
    TempFolder folder;
    std::ofstream(folder / "a_castle.xml") << Board(F(1), "<start x=\"0\" y=\"0\"/>", "Castle");
    // A link that points at itself: following it fails with an error, unlike the next one, whose
    // target simply doesn't exist.
    std::filesystem::create_symlink(folder / "b_loop.xml", folder / "b_loop.xml");
    std::filesystem::create_symlink(folder / "nowhere", folder / "c_dangling.xml");
    // A folder with a board's file ending, so the ending alone must not be enough to have it read.
    std::filesystem::create_directory(folder / "d_folder.xml");
    std::ofstream(folder / "e_meadow.xml") << Board(F(1), "<start x=\"0\" y=\"0\"/>", "Meadow");

    std::vector<BoardProblem> problems;
    auto boards = BoardFile::LoadFolder(folder.path().string(), KEYS, problems);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].name, "Castle");
    EXPECT_EQ(boards[1].name, "Meadow");
    // Joins the rules by file. As they are strung together, the exact comparison for d_folder.xml
    // below also proves that it was reported only once.
    std::map<std::string, std::string> said;
    for (const BoardProblem& p : problems)
        said[p.file] += p.rule;
    // Checked before any lookup, because said[...] adds an empty entry for a name it doesn't hold.
    // Three names also mean that the two good boards have no problem against them.
    ASSERT_EQ(said.size(), 3u) << problems[0].text();
    // The wording is the system's own error text for a loop of links, so this check depends on the
    // platform.
    EXPECT_NE(said["b_loop.xml"].find("Too many levels of symbolic links"), std::string::npos)
        << said["b_loop.xml"];
    EXPECT_FALSE(said["c_dangling.xml"].empty());
    EXPECT_EQ(said["d_folder.xml"], "is not a file");

    // A folder that is a file, or not there: said, and nothing offered.
    for (const std::string& notAFolder : {folder / "a_castle.xml", folder / "missing"}) {
        problems.clear();
        EXPECT_TRUE(BoardFile::LoadFolder(notAFolder, KEYS, problems).empty());
        // The folder itself is the one thing reported, whether the path is a file or is missing.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].rule.find("the boards folder can't be read"), std::string::npos);
    }
}

TEST(BoardRules, ABrokenDictionaryChecksNoKey)
{
    // The dictionary says itself that it is broken; the boards are not refused for it.
    EXPECT_TRUE(BoardFile::DictionaryKeys("<dictionary><English>").empty());
    std::vector<BoardProblem> problems;
    // Calls BoardFile::Parse directly, since the helper above passes KEYS. With an empty set the
    // key check is off, and TaskJuggle, refused elsewhere, gets through.
    auto board = BoardFile::Parse(Board(F(1, "kind=\"task\" key=\"TaskJuggle\"") + F(2)),
                                  "test.xml", {}, problems);
    EXPECT_TRUE(board);
    EXPECT_TRUE(problems.empty());
}

TEST(BoardRules, DictionaryKeysAreThoseEveryLanguageShows)
{
    // Polish shows B in English: a board may use it.
    auto keys = BoardFile::DictionaryKeys(
        "<dictionary><English><phrase name=\"A\">a</phrase><phrase name=\"B\">b</phrase></English>"
        "<Polish><phrase name=\"A\">a</phrase><phrase name=\"C\">c</phrase></Polish></dictionary>");
    // B is missing in Polish but English fills the gap. C exists in Polish only, so English
    // players would have nothing to read and it is left out.
    EXPECT_EQ(keys, (std::set<std::string>{"A", "B"}));
    // Without English nothing fills a gap: only the keys of every language.
    keys = BoardFile::DictionaryKeys("<d><Polish><p name=\"A\"/><p name=\"C\"/></Polish>"
                                     "<Russian><p name=\"A\"/></Russian></d>");
    // C has no Russian phrase and there is no English to fall back on. The other element names, d
    // and p, show that the languages and the name attributes are what counts.
    EXPECT_EQ(keys, (std::set<std::string>{"A"}));
}

// ---------------------------------------------------------------- the Standard board

class StandardBoard : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Set before the dictionary text is asked for. The board itself is read by its full path
        // in the source tree.
        Application::SetAssetsPath(OMBRELUNE_SOURCE_ASSETS);
        std::vector<BoardProblem> problems;
        // Uses the game's own dictionary instead of KEYS, so a key the board uses but the
        // dictionary lacks makes these tests fail.
        auto keys = BoardFile::DictionaryKeys(AppObject::DictionaryText());
        auto parsed = BoardFile::Load(std::string(OMBRELUNE_SOURCE_ASSETS) + "/boards/standard.xml",
                                      keys, problems);
        // Every problem becomes a failure of its own, so all of them are seen in one run.
        for (const BoardProblem& p : problems)
            ADD_FAILURE() << p.text();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on an empty board.
        ASSERT_TRUE(parsed);
        board = *parsed;
    }
    BoardFile board;
};

TEST_F(StandardBoard, FortyFieldsAfterTheStartEndingOnAPlainField)
{
    EXPECT_EQ(board.name, "Standard");
    // The start is not counted: 40 is the number of the last field, and the list holds 41 entries.
    EXPECT_EQ(board.lastNumber(), 40);
    EXPECT_FALSE(board.fields.back().sendsOn());
    EXPECT_EQ(board.fields.back().key, "FinishField");
}

TEST_F(StandardBoard, ALivelyMixOfFields)
{
    // A kind that doesn't occur reads as 0 from the map, so it fails its minimum below like any
    // other shortfall.
    std::map<BoardField::Kind, int> count;
    int forward = 0, back = 0;
    for (const BoardField& f : board.fields) {
        ++count[f.kind];
        // The way is judged by where the token lands, not by the forward attribute. The
        // conditional picks one of the two counters and the ++ then raises it.
        if (f.kind == BoardField::Kind::Moving)
            (board.Destination(f) > f.number ? forward : back)++;
    }
    // These are lower bounds, so fields can be changed or swapped without touching the test as
    // long as the mix stays rich enough.
    EXPECT_GE(count[BoardField::Kind::Task], 12);
    EXPECT_GE(count[BoardField::Kind::Number], 8);
    EXPECT_GE(count[BoardField::Kind::MoveTo], 2);
    EXPECT_GE(forward, 2);
    EXPECT_GE(back, 2);
}

TEST_F(StandardBoard, AReadableTrackCentredOnTheTableAndInView)
{
    // Half the side of a tile at the scale fields have on the board, so the limits below hold for
    // the tiles' edges and not just for their centres.
    const float half = BoardPieces::TILE_SIDE * BoardPieces::FIELD_SCALE / 2;
    // Start values far outside the table, so the first field replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 0; i < board.fields.size(); ++i) {
        Vector2 p = board.fields[i].position;
        minX = std::min(minX, p.x - half);
        maxX = std::max(maxX, p.x + half);
        minY = std::min(minY, p.y - half);
        maxY = std::max(maxY, p.y + half);
        // Consecutive fields close together; no two tiles on top of each other.
        if (i + 1 < board.fields.size()) {
            EXPECT_LE((board.fields[i + 1].position - p).magnitude(), 25) << i;
        }
        // Starting at i + 1 looks at each pair once. The centres must be at least one tile side
        // apart, for neighbours on the track as well.
        for (size_t j = i + 1; j < board.fields.size(); ++j)
            EXPECT_GE((board.fields[j].position - p).magnitude(), 2 * half) << i << " " << j;
    }
    // The middle of the track may be 1 off the table's centre each way. This is also why the
    // checks below look only at the upper edges: the lower ones can reach at most 2 further out.
    EXPECT_NEAR((minX + maxX) / 2, 0, 1);
    EXPECT_NEAR((minY + maxY) / 2, 0, 1);
    // On the table, and at the camera's largest size (70) on a 16:9 screen in view.
    EXPECT_LE(maxX, BoardPieces::TABLE_HALF_SIZE.x);
    EXPECT_LE(maxY, BoardPieces::TABLE_HALF_SIZE.y);
    // The camera size is half the height of the view, so half the width at 16:9 is 70 * 16 / 9,
    // about 124. The multiplication has to come first: 16 / 9 by itself is 1 in whole numbers.
    EXPECT_LE(maxX, BoardScene::CAMERA_SIZE * 16 / 9);
    EXPECT_LE(maxY, BoardScene::CAMERA_SIZE);
}

} // namespace
