// The program against files that are broken or written to hurt: a dictionary that does not
// parse is said once whatever the way in, text from files reaches the terminal with its control
// characters escaped, and a planted symlink loop in the boards folder is skipped.
#include "tests/e2e/match/MatchApp.h"
#include "tests/support/CommandRun.h"

#include "platform/system/File.h"
#include "setup/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

CommandRun Program(const std::string& args)
{
    return RunCommand(ProgramPath() + " --headless --frames 3 --camera none " + args + " 2>&1");
}

size_t LinesWith(const std::string& output, const std::string& text)
{
    size_t n = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// A copy of the game's data folder, as the build lays it out, to spoil.
struct SpoiltAssets {
    TempFolder folder;
    SpoiltAssets()
    {
        fs::copy(std::string(OMBRELUNE_BINARY_DIR) + "/assets", folder.path(),
                 fs::copy_options::recursive);
    }
    std::string path() const { return folder.path().string(); }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder / name, std::ios::trunc) << text;
    }
};

TEST(HostileFiles, ABrokenDictionaryIsSaidInOneLineOnEveryPath)
{
    SpoiltAssets assets;
    assets.Write("dictionary.xml", "<dictionary><English><phrase name=\"Done\">Done</English>");
    TempFolder data;
    const std::string common =
        "--assets-dir " + assets.path() + " --data-dir " + data.path().string();
    for (const std::string& path : {std::string(""), std::string(" --new-match Ann,Bob"),
                                    std::string(" --autoplay --matches 1 --seed 3")}) {
        SCOPED_TRACE(path);
        CommandRun run = Program(common + path);
        EXPECT_EQ(LinesWith(run.output, "dictionary"), 1u) << run.output;
        EXPECT_EQ(LinesWith(run.output, "Start-end tags mismatch"), 1u) << run.output;
        EXPECT_EQ(LinesWith(run.output, "missing"), 0u) << run.output;
        EXPECT_EQ(LinesWith(run.output, "does not exist"), 0u) << run.output;
    }
    // A dictionary that is not there at all: the same one line.
    fs::remove(assets.folder / "dictionary.xml");
    CommandRun missing = Program(common + " --new-match Ann");
    EXPECT_EQ(LinesWith(missing.output, "dictionary"), 1u) << missing.output;
}

TEST(HostileFiles, ControlCharactersFromASaveReachTheTerminalEscaped)
{
    TempFolder data;
    GameData record = Record({"\x1b]0;owned\x07", "Bob\x1b[2J"});
    record.photo[0] = std::vector<uint8_t>{'n', 'o', 'p', 'e'}; // so a line names the player
    ASSERT_TRUE(File::WriteAllBytes(data / "GameData.dat", record.ToBytes()));
    CommandRun run = Program("--continue --data-dir " + data.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\\x1b]0;owned\\x07"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.output.find('\x07'), std::string::npos);
}

TEST(HostileFiles, ForTerminalEscapesEveryControlCharacterAndKeepsTheRest)
{
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Ann", "Ann"},
        {"Zażółć Дмитрий", "Zażółć Дмитрий"},
        {"\x1b[2J", "\\x1b[2J"},
        {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                   // C1 control sequence introducer
        {"\xc2\xa0", "\xc2\xa0"},            // a no-break space is text
        {"\xc2", "\\xc2"},                   // a cut sequence is no text: shown as the byte it is
        {"ok\xff\xfe", "ok\\xff\\xfe"},      // bytes that never start a letter
        {"\xc0\x80", "\\xc0\\x80"},          // an overlong NUL
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},   // an emoji is text
        {"\x80"
         "Ann",
         "\\x80Ann"}, // a stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::ForTerminal(c.text), c.shown) << c.text;
}

TEST(HostileFiles, ASymlinkLoopAmongTheBoardsIsSkippedAndTheGameStarts)
{
    // In the players' own boards folder, which is listed; and named by the data folder's index.
    SpoiltAssets assets;
    fs::create_symlink(assets.folder / "boards/loop.xml", assets.folder / "boards/loop.xml");
    std::ofstream(assets.folder / "boards/index.txt", std::ios::app) << "loop.xml\n";
    TempFolder data;
    fs::create_directories(data / "boards");
    fs::create_symlink(data / "boards/own.xml", data / "boards/own.xml");
    CommandRun run = Program("--assets-dir " + assets.path() + " --data-dir " +
                             data.path().string() + " --new-match Ann");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("own.xml:0: can't be opened: Too many levels of symbolic links"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("loop.xml:0: the file can't be read"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Too many levels of symbolic links"), std::string::npos)
        << run.output;
}

TEST(HostileFiles, ASymlinkLoopNamedLikeTheDamagedCopyIsSteppedOver)
{
    TempFolder data;
    const std::string save = data / "GameData.dat";
    fs::create_symlink(save + ".damaged", save + ".damaged");
    EXPECT_EQ(GameSettings::DamagedCopyPath(save), save + ".damaged-2");
}

} // namespace
