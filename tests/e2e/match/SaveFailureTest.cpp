// A save that fails is said on the board in the players' language, once per cause; the last good
// save stays as it was, and the next turn tries again. The full disk is the kernel's own refusal:
// a file size limit on this process makes every write past it fail as a full disk does.
#include "MatchApp.h"

#include "match/SavedMatch.h"
#include "platform/system/File.h"
#include "services/Lang.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Phrase(const char* key)
{
    return Lang::instance->getString(key);
}

// Writes past a few bytes fail with EFBIG while it lives, as on a disk that is full.
class FullDisk {
  public:
    FullDisk()
    {
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit tight = previous;
        tight.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }

  private:
    rlimit previous{};
    void (*previousSignal)(int) = SIG_DFL;
};

// Files beside the save that are not the save itself.
std::vector<std::string> Leftovers(const std::string& save)
{
    std::vector<std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(save).parent_path()))
        if (e.path().filename().string().starts_with("GameData.dat.")) out.push_back(e.path());
    return out;
}

// Frames until the board shows a popup, for a few seconds of the clock at most: the save is
// written on a thread of its own, at its own pace.
bool UntilAPopup(MatchApp& app)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (MatchApp::PopupText().empty() && std::chrono::steady_clock::now() < end) {
        app.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !MatchApp::PopupText().empty();
}

// The turn, and its save on the disk with what it said delivered.
void PlayOneTurn(MatchApp& app)
{
    app.Throw(1);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    Overseer::FlushSaves();
}

TEST(SaveFailure, AFullDiskIsSaidOnceTheOldSaveStaysAndTheNextTurnSavesAgain)
{
    TempFolder data;
    MatchApp app(data, {.lang = "Polish"});
    app.Play(NumberBoard("Plain", 20), Record({"Ann", "Bob"}));
    const std::string save = Overseer::saveDirectory;
    const auto lastGood = File::ReadAllBytes(save);
    ASSERT_TRUE(lastGood);

    {
        FullDisk full;
        // The frames go on while the disk refuses; the failure comes to the board by itself.
        app.Throw(1);
        ASSERT_FALSE(app.UntilTurnEndsOrMessage());
        EXPECT_TRUE(UntilAPopup(app));
        Overseer::FlushSaves();
        EXPECT_EQ(MatchApp::PopupText(), Phrase("SaveFailedDiskFull"));
        EXPECT_EQ(MatchApp::PopupText(), "Nie można zapisać gry: dysk jest pełny");
        EXPECT_EQ(File::ReadAllBytes(save), lastGood);
        EXPECT_TRUE(Leftovers(save).empty());

        // The same cause again: the players were told already.
        Overseer::instance->popup->message->text = "";
        PlayOneTurn(app);
        EXPECT_EQ(MatchApp::PopupText(), "");
        EXPECT_EQ(File::ReadAllBytes(save), lastGood);
    }

    // Room again: the next turn is saved.
    PlayOneTurn(app);
    auto now = SavedMatch::Load(save);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->activePlayer, 1);
    EXPECT_EQ(now->fieldNR, (std::vector<int>{2, 1}));
    EXPECT_TRUE(Leftovers(save).empty());
}

TEST(SaveFailure, AFolderInThePlaceOfTheSaveIsSaidAndLeftAlone)
{
    TempFolder data;
    MatchApp app(data);
    app.Play(NumberBoard("Plain", 20), Record({"Ann", "Bob"}));
    const std::string save = Overseer::saveDirectory;
    std::filesystem::remove(save);
    std::filesystem::create_directories(save + "/inside");

    PlayOneTurn(app);
    EXPECT_EQ(MatchApp::PopupText(), Phrase("SaveFailedInTheWay"));
    EXPECT_TRUE(std::filesystem::is_directory(save + "/inside"));
    EXPECT_TRUE(Log::Contains("The match can't be saved to " + save, LogLevel::Error));
}

TEST(SaveFailure, EveryCauseHasItsPhraseInEveryLanguage)
{
    struct Case {
        int errorCode;
        const char* phrase;
    } cases[] = {
        {ENOSPC, "SaveFailedDiskFull"},  {EDQUOT, "SaveFailedDiskFull"},
        {EFBIG, "SaveFailedDiskFull"},   {EACCES, "SaveFailedNoAccess"},
        {EROFS, "SaveFailedNoAccess"},   {EISDIR, "SaveFailedInTheWay"},
        {ENOTDIR, "SaveFailedInTheWay"}, {EIO, "SaveFailedOther"},
    };
    TempFolder data;
    MatchApp app(data, {.players = "Ann"});
    for (const Case& c : cases) {
        EXPECT_STREQ(SavedMatch::FailurePhrase(c.errorCode), c.phrase) << c.errorCode;
        for (const char* language : {"English", "Polish", "Russian"}) {
            Lang::instance->setLanguage(language);
            EXPECT_TRUE(Lang::HasPhrase(c.phrase)) << c.phrase << " " << language;
        }
    }
}

TEST(SaveFailure, AReadOnlyFolderIsSaid)
{
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    TempFolder data;
    MatchApp app(data);
    app.Play(NumberBoard("Plain", 20), Record({"Ann", "Bob"}));
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    PlayOneTurn(app);
    std::filesystem::permissions(data.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(MatchApp::PopupText(), Phrase("SaveFailedNoAccess"));
}

} // namespace
