// What a board file may carry beyond its track: a field's own texts per language with their
// tiles' titles, a task's clock and the board's look; each broken rule reported with its line.
#include "scenes/BoardFile.h"

#include <gtest/gtest.h>

namespace {

// Handed to every Parse call in these tests. TaskSing is the key that the task cases below write
// in their key attribute.
const std::set<std::string> KEYS = {"TaskSing", "StartField"};

// Lines: 1 board, 2 start, 3 field 1, 4 field 2 (the one under test), 5 field 3.
std::string Board(const std::string& field2, const std::string& boardAttributes = "")
{
    return "<board name=\"Own\"" + boardAttributes + ">\n<start x=\"0\" y=\"0\"/>\n" +
           "<field number=\"1\" x=\"10\" y=\"0\"/>\n" + field2 + "\n" +
           "<field number=\"3\" x=\"30\" y=\"0\"/>\n</board>\n";
}

std::string Task(const std::string& attributes, const std::string& inside)
{
    return "<field number=\"2\" x=\"20\" y=\"0\" " + attributes + ">" + inside + "</field>";
}

TEST(BoardOwnTexts, AFieldCarriesItsTextsPerLanguageAndATaskItsClock)
{
    std::vector<BoardProblem> problems;
    auto board = BoardFile::Parse(
        Board(Task("kind=\"task\" seconds=\"30\"",
                   "<task lang=\"en\" title=\" Hop! \"> Hop on one foot! </task><task "
                   "lang=\"pl\">Skacz na jednej nodze!</task><task lang=\"ru\" "
                   "title=\"Прыг!\">Прыгай на одной ноге!</task>"),
              " table=\"#9CC58A\" room=\"#22361f\" tiles=\"#FF0000 #00ff00\""),
        "own.xml", KEYS, problems);
    // The streamed message is evaluated only when the assertion fails, so problems[0] is not read
    // from an empty list after a good parse.
    ASSERT_TRUE(board) << problems[0].text();
    // The field numbered 2 sits at index 2, so here the index equals the number.
    const BoardField& f = board->fields[2];
    EXPECT_EQ(f.kind, BoardField::Kind::Task);
    EXPECT_TRUE(f.key.empty());
    EXPECT_EQ(f.seconds, 30);
    // The English text is written with a space at both ends and is expected without them.
    EXPECT_EQ(f.texts, (std::map<std::string, std::string>{{"en", "Hop on one foot!"},
                                                           {"pl", "Skacz na jednej nodze!"},
                                                           {"ru", "Прыгай на одной ноге!"}}));
    // The Polish text has no title attribute and so gets no entry at all, rather than an empty
    // one. " Hop! " is trimmed like the texts.
    EXPECT_EQ(f.titles, (std::map<std::string, std::string>{{"en", "Hop!"}, {"ru", "Прыг!"}}));
    // The three colours mix upper and lower case hex digits; both must be read alike.
    EXPECT_EQ(board->look.table, Color::FromBytes(0x9C, 0xC5, 0x8A));
    EXPECT_EQ(board->look.room, Color::FromBytes(0x22, 0x36, 0x1F));
    EXPECT_EQ(board->look.tiles, (std::vector<Color>{Color::red(), Color::green()}));
    // Zero stands for a field without a clock. It cannot be confused with a written value, because
    // seconds="0" is rejected in the cases below.
    EXPECT_EQ(board->fields[1].seconds, 0);
}

TEST(BoardOwnTexts, WithoutALookTheBoardKeepsTheGamesOwn)
{
    std::vector<BoardProblem> problems;
    auto board = BoardFile::Parse(Board("<field number=\"2\" x=\"20\" y=\"0\"/>"), "own.xml", KEYS,
                                  problems);
    ASSERT_TRUE(board);
    // A colour left out tests as false, which keeps it apart from a colour that was set to black.
    EXPECT_FALSE(board->look.table);
    EXPECT_FALSE(board->look.room);
    EXPECT_TRUE(board->look.tiles.empty());
}

TEST(BoardOwnTexts, EachBrokenRuleIsReportedOnItsLine)
{
    // Each limit is tried from both sides: exactly at it the board is valid, one character more
    // breaks the rule. The expected messages spell out 200 and 40, so changing a limit means
    // changing those strings too.
    const std::string longText(BoardFile::TEXT_LIMIT + 1, 'a');
    const std::string longestText(BoardFile::TEXT_LIMIT, 'a');
    const std::string longTitle(BoardFile::TITLE_LIMIT + 1, 'a');
    const std::string longestTitle(BoardFile::TITLE_LIMIT, 'a');
    // In the cases with broken UTF-8, 0xC3 opens a two-byte sequence and 0x28 cannot continue it.
    // The character after \x28 must not be a hex digit, or the compiler would read it as part of
    // the escape.
    struct Case {
        const char* what;
        std::string xml;
        // Not checked for valid boards, which carry 0 here.
        int line;
        const char* rule; // empty: the board is valid
    } cases[] = {
        {"a task with neither key nor texts", Board(Task("kind=\"task\"", "")), 4,
         "needs a key (the dictionary phrase it shows) or its own <task> texts"},
        {"both a key and texts",
         Board(Task("kind=\"task\" key=\"TaskSing\"", "<task lang=\"en\">Sing!</task>")), 4,
         "a key or its own <task> texts, not both"},
        {"a language named, not coded",
         Board(Task("kind=\"task\"", "<task lang=\"English\">Sing!</task>")), 4,
         "a language code such as \"en\", \"pl\" or \"ru\", not 'English'"},
        // A language the dictionary may gain: kept, and shown once it speaks it.
        {"a language of two letters",
         Board(Task("kind=\"task\"", "<task lang=\"de\">Singen!</task>")), 0, ""},
        {"no language", Board(Task("kind=\"task\"", "<task>Sing!</task>")), 4, "needs lang="},
        {"a language twice",
         Board(Task("kind=\"task\"", "<task lang=\"en\">A</task><task lang=\"en\">B</task>")), 4,
         "two <task> texts in 'en'"},
        {"an empty text", Board(Task("kind=\"task\"", "<task lang=\"en\">  </task>")), 4,
         "text in 'en' is empty"},
        {"a text too long",
         Board(Task("kind=\"task\"", "<task lang=\"en\">" + longText + "</task>")), 4,
         "longer than 200 characters"},
        {"the longest text",
         Board(Task("kind=\"task\"", "<task lang=\"en\">" + longestText + "</task>")), 0, ""},
        {"bytes that are not UTF-8",
         Board(Task("kind=\"task\"", "<task lang=\"en\">\xC3\x28</task>")), 4, "not UTF-8"},
        {"an empty title",
         Board(Task("kind=\"task\"", "<task lang=\"en\" title=\" \">Sing!</task>")), 4,
         "title of the <task> in 'en' is empty"},
        {"a title too long",
         Board(Task("kind=\"task\"", "<task lang=\"en\" title=\"" + longTitle + "\">Sing!</task>")),
         4, "longer than 40 characters"},
        {"the longest title",
         Board(Task("kind=\"task\"",
                    "<task lang=\"en\" title=\"" + longestTitle + "\">Sing!</task>")),
         0, ""},
        {"a title that is not UTF-8",
         Board(Task("kind=\"task\"", "<task lang=\"en\" title=\"\xC3\x28\">Sing!</task>")), 4,
         "title of the <task> in 'en' is not UTF-8"},
        {"texts on a number field", Board(Task("", "<task lang=\"en\">Sing!</task>")), 4,
         "takes no <task>"},
        {"another element in a field", Board(Task("kind=\"task\" key=\"TaskSing\"", "<hint/>")), 4,
         "unknown element <hint> in a field"},
        {"a moving field with its own text",
         Board(Task("kind=\"moving\" fieldsToMove=\"-1\"", "<task lang=\"pl\">Wstecz!</task>")), 0,
         ""},
        {"a clock of no seconds", Board(Task("kind=\"task\" key=\"TaskSing\" seconds=\"0\"", "")),
         4, "from 1 to 600"},
        {"a clock of hours", Board(Task("kind=\"task\" key=\"TaskSing\" seconds=\"3600\"", "")), 4,
         "from 1 to 600"},
        {"a clock that is no number",
         Board(Task("kind=\"task\" key=\"TaskSing\" seconds=\"half\"", "")), 4,
         "seconds is a whole number"},
        {"a clock on a number field", Board(Task("seconds=\"10\"", "")), 4,
         "unknown attribute 'seconds'"},
        {"a table colour that is no colour",
         Board("<field number=\"2\" x=\"20\" y=\"0\"/>", " table=\"oak\""), 1,
         "table is a colour written #RRGGBB"},
        {"a short room colour", Board("<field number=\"2\" x=\"20\" y=\"0\"/>", " room=\"#123\""),
         1, "room is a colour"},
        {"a tile that is no colour",
         Board("<field number=\"2\" x=\"20\" y=\"0\"/>", " tiles=\"#112233 pink\""), 1,
         "not 'pink'"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so the count of one below concerns this board alone.
        std::vector<BoardProblem> problems;
        auto board = BoardFile::Parse(c.xml, "own.xml", KEYS, problems);
        // True for an empty rule, whose first character is the terminator.
        if (!*c.rule) {
            EXPECT_TRUE(board) << c.what << ": " << problems[0].text();
            continue;
        }
        EXPECT_FALSE(board) << c.what;
        // One broken rule must give one problem, with no follow-on reports. A failure here leaves
        // the whole test, so the cases after it do not run.
        ASSERT_EQ(problems.size(), 1u) << c.what << ": " << problems[0].text();
        // The rule is matched as a part of the message, so a case needs to quote only the words
        // that tell it apart.
        EXPECT_NE(problems[0].rule.find(c.rule), std::string::npos)
            << c.what << ": " << problems[0].text();
        EXPECT_EQ(problems[0].line, c.line) << c.what;
    }
}

} // namespace
