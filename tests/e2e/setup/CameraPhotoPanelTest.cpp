// A row's photo panel: which camera it opens, switching cameras, no camera at all, and a
// photo that waits for the camera's first picture and keeps what the preview showed.
#include "SetupScreenFixture.h"

#include "match/Player.h"
#include "platform/media/WebCamTexture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "setup/CameraPhoto.h"

namespace {

// A back camera listed before a front one. Every picture tells where its pixels are: column in
// red and green, row in blue. The first picture comes after a few frames, as real cameras do.
class TwoCameras final : public CameraBackend {
  public:
    int framesBeforeFirstPicture = 0;
    std::vector<std::string> opened;

    std::vector<WebCamDevice> ListDevices() override { return {{"Back", false}, {"Front", true}}; }
    std::unique_ptr<CameraStream> Open(const std::string& name, std::string&) override
    {
        opened.push_back(name);
        return std::make_unique<Stream>(framesBeforeFirstPicture);
    }

  private:
    class Stream final : public CameraStream {
      public:
        explicit Stream(int wait) : wait(wait) {}
        bool ReadFrame(Texture2D& into, bool& gotFrame, std::string&) override
        {
            if (wait-- > 0) return true;
            if (into.width() != 640 || into.height() != 480) into.Resize(640, 480);
            Color32* p = into.mutablePixels();
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x)
                    p[y * 640 + x] = {uint8_t(x & 255), uint8_t(x >> 8), uint8_t(y & 255), 255};
            into.MarkChanged();
            gotFrame = true;
            return true;
        }
        int width() const override { return 640; }
        int height() const override { return 480; }

      private:
        int wait;
    };
};

class CameraPhotoPanelTest : public SetupScreenFixture {
  protected:
    void OpenWith(int framesBeforeFirstPicture)
    {
        auto cameras = std::make_unique<TwoCameras>();
        cameras->framesBeforeFirstPicture = framesBeforeFirstPicture;
        backend = cameras.get();
        Open(std::move(cameras));
        AddRow("Ann");
        panel = InRow(0, SetupScreen::PHOTO_PANEL).GetComponent<CameraPhoto>();
        player = Row(0).GetComponent<Player>();
    }
    void OpenPanel()
    {
        Click(InRow(0, "Camera"));
        Run();
    }
    GameObject& Shutter() { return panel->transform().Find("Card/Shutter")->gameObject(); }
    GameObject& Part(const char* name)
    {
        return panel->transform().Find(std::string("Card/") + name)->gameObject();
    }
    // The shutter's 3-2-1, until the photo taken waits to be kept.
    void ShootUntilThePhotoWaits()
    {
        Click(Shutter());
        ASSERT_TRUE(RunUntil([&] { return panel->photoWaits(); }, 1000));
    }

    TwoCameras* backend = nullptr;
    CameraPhoto* panel = nullptr;
    Player* player = nullptr;
};

TEST_F(CameraPhotoPanelTest, OpensOnTheFrontCameraAndSwitchesInListOrder)
{
    OpenWith(0);
    OpenPanel();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->activeDeviceIndex(), 1);
    ASSERT_NE(panel->cameraFeedNow(), nullptr);
    EXPECT_EQ(panel->cameraFeedNow()->deviceName(), "Front");
    EXPECT_TRUE(panel->cameraFeedNow()->isPlaying());
    // The preview shows the feed itself.
    EXPECT_EQ(panel->feed->texture, panel->cameraFeedNow()->texture());

    Click(panel->transform().Find("Card/SwitchCamera")->gameObject());
    EXPECT_EQ(panel->activeDeviceIndex(), 0);
    EXPECT_EQ(panel->cameraFeedNow()->deviceName(), "Back");
    panel->ChangeCamera();
    EXPECT_EQ(panel->activeDeviceIndex(), 1);
    EXPECT_EQ(backend->opened, (std::vector<std::string>{"Front", "Back", "Front"}));
    EXPECT_EQ(PopupText(), ""); // with two cameras nothing to say
}

TEST_F(CameraPhotoPanelTest, LiesOverTheCanvasUnderTheDialogs)
{
    OpenWith(0);
    OpenPanel();
    Transform& canvas = GameObject::FindWithTag(Overseer::MAIN_CANVAS_TAG)->transform();
    ASSERT_EQ(panel->transform().parent(), &canvas);
    EXPECT_LT(panel->transform().GetSiblingIndex(),
              canvas.Find(Overseer::DIALOGS_NAME)->GetSiblingIndex());
    RectTransform& r = *RectTransform::Of(panel->gameObject());
    EXPECT_EQ(r.anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(r.sizeDelta(), (Vector2{0, 0}));
}

TEST_F(CameraPhotoPanelTest, ClosingStopsTheFeed)
{
    OpenWith(0);
    OpenPanel();
    Click(panel->transform().Find("Card/Close")->gameObject());
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->cameraFeedNow(), nullptr);
    EXPECT_EQ(panel->feed->texture, nullptr);
    EXPECT_EQ(player->photo, player->blankPhoto);
}

TEST_F(CameraPhotoPanelTest, ShutterWaitsForTheFirstPicture)
{
    OpenWith(400);
    OpenPanel();
    Click(Shutter());
    // 3-2-1, shown over the preview, the shutter gone meanwhile.
    EXPECT_TRUE(panel->counting());
    EXPECT_TRUE(Part("Countdown").activeSelf());
    EXPECT_EQ(Part("Countdown").GetComponent<Text>()->text, "3");
    EXPECT_FALSE(Shutter().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !panel->counting(); }, 1000));
    // The camera has sent nothing yet: no photo of the placeholder.
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->photoWaits());
    EXPECT_EQ(player->photo, player->blankPhoto);

    ASSERT_TRUE(RunUntil([&] { return panel->photoWaits(); }, 1000));
    EXPECT_EQ(player->photo, player->blankPhoto) << "not the player's before it is kept";
    EXPECT_TRUE(Part("Keep").activeSelf());
    EXPECT_TRUE(Part("Retake").activeSelf());
    Click(Part("Keep"));
    EXPECT_FALSE(panel->gameObject().activeSelf());
    ASSERT_NE(player->photo, player->blankPhoto);
    EXPECT_EQ(player->photo->name(), Player::PHOTO_SPRITE_NAME);
    EXPECT_EQ(player->photo->texture()->width(), 480);
    EXPECT_EQ(player->photo->texture()->height(), 480);
    EXPECT_EQ(player->photo->pivot(), (Vector2{0.5f, 0.5f}));
    Image& render = *InRow(0, "Photo").GetComponent<Image>();
    EXPECT_EQ(render.sprite, player->photo);
    EXPECT_FLOAT_EQ(render.color.a, 1);
    EXPECT_EQ(panel->cameraFeedNow(), nullptr);
}

TEST_F(CameraPhotoPanelTest, PhotoKeepsWhatThePreviewShowed)
{
    OpenWith(0);
    OpenPanel();
    // A laptop's front camera, landscape: the preview is a mirror, and so is the photo.
    EXPECT_EQ(panel->currentSymmetry(), (Vector2{0, 1}));
    EXPECT_NEAR(panel->feed->transform().eulerAngles().y, 180, 0.01f);
    ShootUntilThePhotoWaits();
    Click(Part("Keep"));
    const Texture2D& photo = *player->photo->texture();
    // Photo (x, y) is camera (639 - (x + 80), y): the centred square, mirrored left-right.
    for (int x : {0, 100, 240, 479}) {
        const Color32 p = photo.GetPixel32(x, 240);
        EXPECT_EQ(p.r | (p.g << 8), 639 - (x + 80)) << x;
        EXPECT_EQ(p.b, 240);
    }
    EXPECT_EQ(photo.GetPixel32(0, 0).a, 0);
}

// A photo the player doesn't like: Retake drops it and previews again; the next one is kept.
TEST_F(CameraPhotoPanelTest, RetakeDropsThePhotoAndPreviewsAgain)
{
    OpenWith(0);
    OpenPanel();
    ShootUntilThePhotoWaits();
    Click(Part("Retake"));
    EXPECT_FALSE(panel->photoWaits());
    EXPECT_TRUE(Shutter().activeSelf());
    EXPECT_FALSE(Part("Keep").activeSelf());
    EXPECT_EQ(panel->feed->texture, panel->cameraFeedNow()->texture()) << "live again";
    EXPECT_EQ(player->photo, player->blankPhoto);
    ShootUntilThePhotoWaits();
    Click(Part("Keep"));
    EXPECT_NE(player->photo, player->blankPhoto);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(CameraPhotoPanelTest, OrientationTurnsThePreviewAndPortraitKeepsIt)
{
    OpenWith(0);
    OpenPanel();
    panel->ChangeCamera(); // the back camera
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Run();
    EXPECT_EQ(panel->currentSymmetry(), (Vector2{1, 1}));
    const Vector3 turned = panel->feed->transform().eulerAngles();
    EXPECT_NEAR(std::fabs(turned.z), 180, 0.01f);

    Screen::SetOrientation(ScreenOrientation::Portrait);
    Run();
    EXPECT_EQ(panel->currentSymmetry(), (Vector2{1, 1}));
    EXPECT_NEAR(std::fabs(panel->feed->transform().eulerAngles().z), 180, 0.01f);
}

// A camera that is listed but can't be opened (busy, unplugged a moment ago).
class BusyCamera final : public CameraBackend {
  public:
    std::vector<WebCamDevice> ListDevices() override { return {{"Busy", true}}; }
    std::unique_ptr<CameraStream> Open(const std::string&, std::string& error) override
    {
        error = "Device or resource busy";
        return nullptr;
    }
};

TEST_F(SetupScreenFixture, ShutterOnACameraThatWontOpenTakesNothing)
{
    Open(std::make_unique<BusyCamera>());
    AddRow("Ann");
    Player& player = *Row(0).GetComponent<Player>();
    GameObject& panel = InRow(0, SetupScreen::PHOTO_PANEL);
    Click(InRow(0, "Camera"));
    Run();
    ASSERT_TRUE(panel.activeSelf());
    GameObject& shutter = panel.transform().Find("Card/Shutter")->gameObject();
    Click(shutter);
    ASSERT_TRUE(RunUntil([&] { return PopupText() == Phrase("NoCamera"); }, 1000));
    EXPECT_EQ(player.photo, player.blankPhoto);
    EXPECT_TRUE(panel.activeSelf()); // the players may close it or try the shutter again
    EXPECT_TRUE(shutter.activeSelf());
}

// A camera that opens and then fails: one the player said no to in the browser's question, or
// one pulled out while the panel is open.
class RefusedCamera final : public CameraBackend {
  public:
    int framesBeforeFailing = 0;
    std::vector<WebCamDevice> ListDevices() override { return {{"Front camera", true}}; }
    std::unique_ptr<CameraStream> Open(const std::string&, std::string&) override
    {
        return std::make_unique<Stream>(framesBeforeFailing);
    }

  private:
    class Stream final : public CameraStream {
      public:
        explicit Stream(int frames) : frames(frames) {}
        bool ReadFrame(Texture2D&, bool& gotFrame, std::string& error) override
        {
            gotFrame = false;
            if (frames-- > 0) return true;
            error = "the camera was not allowed";
            return false;
        }
        int width() const override { return 640; }
        int height() const override { return 480; }

      private:
        int frames;
    };
};

TEST_F(SetupScreenFixture, ACameraThatStopsSaysSoAndThePlayerPlaysWithoutAPhoto)
{
    for (int frames : {0, 5}) {
        SCOPED_TRACE(frames);
        auto camera = std::make_unique<RefusedCamera>();
        camera->framesBeforeFailing = frames;
        Open(std::move(camera));
        AddRow("Ann");
        Player& player = *Row(0).GetComponent<Player>();
        GameObject& panel = InRow(0, SetupScreen::PHOTO_PANEL);
        Click(InRow(0, "Camera"));
        ASSERT_TRUE(panel.activeSelf());
        Run(frames + 3);
        EXPECT_EQ(PopupText(), Phrase("NoCamera"));
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_EQ(player.photo, player.blankPhoto);
        ownEngine.reset(); // the next case opens a screen of its own
        engine = nullptr;
    }
}

TEST_F(SetupScreenFixture, OtherCameraWithOnlyOneSaysSoAndKeepsTheFeed)
{
    Open(); // the test pattern: one camera
    AddRow("Ann");
    auto& panel = *InRow(0, SetupScreen::PHOTO_PANEL).GetComponent<CameraPhoto>();
    Click(InRow(0, "Camera"));
    Run();
    ASSERT_EQ(panel.deviceList().size(), 1u);
    WebCamTexture* feed = panel.cameraFeedNow();
    ASSERT_NE(feed, nullptr);
    Click(panel.transform().Find("Card/SwitchCamera")->gameObject());
    EXPECT_EQ(PopupText(), Phrase("OnlyCamera"));
    EXPECT_EQ(panel.activeDeviceIndex(), 0);
    EXPECT_EQ(panel.cameraFeedNow(), feed);
    EXPECT_TRUE(feed->isPlaying());
    EXPECT_TRUE(panel.gameObject().activeSelf());
}

TEST_F(SetupScreenFixture, NoCameraSaysSoAndLeavesThePhoto)
{
    Open(nullptr);
    AddRow("Ann");
    Player& player = *Row(0).GetComponent<Player>();
    GameObject& panel = InRow(0, SetupScreen::PHOTO_PANEL);
    Click(InRow(0, "Camera"));
    EXPECT_EQ(PopupText(), Phrase("NoCamera"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(player.photo, player.blankPhoto);
    EXPECT_EQ(player.photo->name(), Player::BLANK_SPRITE_NAME);
}

} // namespace
