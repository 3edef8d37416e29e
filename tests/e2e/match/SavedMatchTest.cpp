// The saved match as the board plays it: tokens come back with their photos, each save reuses
// the bytes it can, and the file follows the match (its records alone: tests/match).
#include "MatchApp.h"

#include "match/SavedMatch.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/system/File.h"
#include "platform/system/RecordWriter.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

TEST(SavedMatchFile, TokensComeBackWithTheirPhotoOrTheBlankPicture)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.photo[0] = PicturePng(48, {30, 160, 220, 255});
    app.Play(NumberBoard("Meadow", 12), record);

    Player& ann = MatchApp::player(0);
    EXPECT_EQ(ann.photo->name(), Player::PHOTO_SPRITE_NAME);
    EXPECT_EQ(ann.photo->texture()->width(), 48);
    EXPECT_EQ(ann.photo->texture()->GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(MatchApp::player(1).photo->name(), Player::BLANK_SPRITE_NAME);
    EXPECT_EQ(MatchApp::player(1).photo, MatchApp::player(1).blankPhoto);

    auto saved = SavedMatch::Load(Overseer::saveDirectory);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->photo[0], record.photo[0]);
    EXPECT_FALSE(saved->photo[1]);
    // A board other than Standard is on file by its own name, so it resumes there.
    EXPECT_EQ(saved->map, "Meadow");
}

TEST(SavedMatchFile, EverySaveReusesTheSpawnBytesUntilThePhotoChanges)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.photo[0] = WithComment(PicturePng(32, {250, 200, 10, 255}), "from the setup screen");
    app.Play(NumberBoard("Meadow", 12), record);

    for (int turn = 0; turn < 3; ++turn) {
        app.Throw(1);
        ASSERT_FALSE(app.UntilTurnEndsOrMessage());
        EXPECT_EQ(SavedMatch::Load(Overseer::saveDirectory)->photo[0], record.photo[0]) << turn;
    }

    // A changed picture is encoded once, and what is on file is the new picture.
    Player& ann = MatchApp::player(0);
    ann.photo->texture()->SetPixel32(5, 5, {0, 0, 0, 255});
    ann.photo->texture()->MarkChanged();
    const std::vector<uint8_t>* first = ann.PhotoPng();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(*first, *record.photo[0]);
    EXPECT_EQ(ann.PhotoPng(), first);
    Texture2D back(1, 1);
    ASSERT_TRUE(PngCodec::Decode(*first, back));
    EXPECT_EQ(back.GetPixel32(5, 5), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(back.GetPixel32(6, 6), (Color32{250, 200, 10, 255}));
}

// A resumed token's photo is held once as PNG bytes (the token's, not the record's as well) and
// once as pixels (the renderer's copy); its bytes still go to every save unchanged, and its
// pixels come back from them when something reads the picture.
TEST(SavedMatchFile, AResumedPhotoIsHeldOnceAsPixelsAndOnceAsPng)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.photo[0] = PicturePng(32, {250, 200, 10, 255});
    app.Play(NumberBoard("Meadow", 12), record);
    app.Frames(2);

    Player& ann = MatchApp::player(0);
    ASSERT_TRUE(ann.hasPhoto());
    const Texture2D& picture = *ann.photo->texture();
    EXPECT_FALSE(picture.holdsPixels());
    ASSERT_TRUE(MatchApp::controller().gameData);
    EXPECT_FALSE(MatchApp::controller().gameData->photo[0]);
    ASSERT_NE(ann.PhotoPng(), nullptr);
    EXPECT_EQ(*ann.PhotoPng(), *record.photo[0]);

    app.Throw(1);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(SavedMatch::Load(Overseer::saveDirectory)->photo[0], record.photo[0]);
    EXPECT_EQ(picture.GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(picture.GetPixel32(9, 9), (Color32{250, 200, 10, 255}));
    EXPECT_EQ(picture.width(), 32);
}

TEST(SavedMatchFile, TheFileFollowsTheMatch)
{
    TempFolder data;
    MatchApp app(data);
    GameData record = Record({"Ann", "Bob"});
    record.fieldNR = {8, 9};
    app.Play(NumberBoard("Short", 10), record);
    // On file from the first frame, and after every pass of the turn.
    EXPECT_TRUE(File::Exists(Overseer::saveDirectory));
    app.Throw(1);
    ASSERT_FALSE(app.UntilTurnEndsOrMessage());
    EXPECT_EQ(SavedMatch::Load(Overseer::saveDirectory)->activePlayer, 1);
    // Gone once the match is over, and nothing is left to continue.
    app.Throw(1);
    ASSERT_TRUE(app.UntilTurnEndsOrMessage());
    EXPECT_FALSE(File::Exists(Overseer::saveDirectory));
    EXPECT_FALSE(SavedMatch::LoadForContinue());
}

// The turn's save is written off the frame, but never lost to the app going to the background or
// ending right after the turn passed.
TEST(SavedMatchFile, TheLastTurnIsOnDiskWhenTheAppGoesToTheBackgroundOrEnds)
{
    TempFolder data;
    auto app = std::make_unique<MatchApp>(data);
    app->Play(NumberBoard("Short", 10), Record({"Ann", "Bob"}));
    const std::string save = Overseer::saveDirectory;
    // Read as a file: SavedMatch::Load would wait for the writer itself.
    auto onDisk = [&save] {
        auto bytes = File::ReadAllBytes(save);
        return bytes ? GameData::FromBytes(std::move(*bytes)) : std::nullopt;
    };

    // The disk is slow today: each turn's save waits behind another file for a while.
    auto slowDisk = [&data] {
        Overseer::instance->saveWriter().Write(data / "slow.dat", [](std::string&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return std::vector<uint8_t>{1};
        });
    };

    slowDisk();
    app->Throw(1);
    ASSERT_FALSE(app->UntilTurnEndsOrMessage());
    app->engine().SendApplicationPause(true);
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(onDisk()->activePlayer, 1);
    EXPECT_EQ(onDisk()->fieldNR, (std::vector<int>{1, 0}));
    app->engine().SendApplicationPause(false);

    slowDisk();
    app->Throw(2);
    ASSERT_FALSE(app->UntilTurnEndsOrMessage());
    app.reset();
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(onDisk()->activePlayer, 0);
    EXPECT_EQ(onDisk()->fieldNR, (std::vector<int>{1, 2}));
}

} // namespace
