/*
 * Checks how a camera feed starts, delivers pictures, switches cameras and stops, without needing
 * a real camera. A CameraSystem with a chosen backend is added to the engine, a WebCamTexture is
 * told to play, and each engine frame then brings it a new picture. One backend draws a moving
 * test pattern; the other, defined here, fails after a set number of pictures. The feed has to
 * survive a missing camera, a failing one and the end of its engine. The mapping of display
 * orientations is checked as well.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/CameraSystem.h"
#include "platform/media/ScreenOrientationWatcher.h"
#include "platform/media/TestPatternCamera.h"
#ifdef OMBRELUNE_CAMERA_V4L2
#include "platform/media/V4l2Camera.h"
#endif
#include "platform/media/WebCamTexture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class CameraFeedTest : public ::testing::Test {
  protected:
    // The log outlives a single test, so it is emptied here; otherwise messages from an earlier
    // test could satisfy or upset the checks below.
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
    }
    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 30}};
};

// A camera that delivers a few pictures and then is unplugged.
class UnpluggedCamera final : public CameraBackend {
  public:
    int framesBeforeUnplug = 3;
    std::vector<WebCamDevice> ListDevices() override { return {{"Back", false}, {"Front", true}}; }
    // The width tells the cameras apart: 320 for "Front" and 64 for "Back". Any other name is
    // refused with an error text and no stream.
    std::unique_ptr<CameraStream> Open(const std::string& name, std::string& error) override
    {
        if (name != "Back" && name != "Front") {
            error = "no such camera";
            return nullptr;
        }
        return std::make_unique<Stream>(framesBeforeUnplug, name == "Front" ? 320 : 64);
    }

  private:
    class Stream final : public CameraStream {
      public:
        Stream(int frames, int w) : left(frames), w(w) {}
        bool ReadFrame(Texture2D& into, bool& gotFrame, std::string& error) override
        {
            // Counts calls, not time: with 3 at the start, three calls deliver a picture and the
            // fourth reports the error.
            if (left-- <= 0) {
                error = "No such device";
                return false;
            }
            if (into.width() != w) into.Resize(w, 8);
            // The red value follows the countdown (2, 1, 0), so successive pictures differ.
            into.Fill({uint8_t(left), 0, 0, 255});
            gotFrame = true;
            return true;
        }
        int width() const override { return w; }
        int height() const override { return 8; }

      private:
        int left, w;
    };
};

TEST_F(CameraFeedTest, TestPatternDeliversMovingFramesOfAStableSize)
{
    engine.AddSubsystem<CameraSystem>(std::make_unique<TestPatternCamera>());
    auto devices = WebCamTexture::devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, TestPatternCamera::DEVICE_NAME);

    WebCamTexture feed; // the default camera
    feed.Play();
    ASSERT_TRUE(feed.isPlaying());
    // This camera's size is there right after Play(), before an engine frame has run.
    EXPECT_EQ(feed.width(), 640); // known before the first picture
    EXPECT_EQ(feed.height(), 480);

    std::vector<Color32> previous;
    int changed = 0;
    for (int frame = 0; frame < 10; ++frame) {
        engine.RunFrame();
        EXPECT_TRUE(feed.didUpdateThisFrame());
        EXPECT_EQ(feed.width(), 640);
        EXPECT_EQ(feed.height(), 480);
        ASSERT_EQ(feed.pixels().size(), 640u * 480u);
        auto now = feed.GetPixels32();
        // The first picture has nothing to be compared with, so ten frames give at most nine
        // changes.
        if (!previous.empty() && now != previous) ++changed;
        previous = std::move(now);
    }
    EXPECT_EQ(changed, 9); // it moves
    // The marked corner is the picture's upper left.
    EXPECT_EQ(feed.texture()->GetPixel32(2, 477), (Color32{255, 64, 0, 255}));
    // Row 0 is the bottom one, so row 477 of 480 lies near the top. This mirrored spot must not
    // have the mark's colour, or an upside-down picture would pass.
    EXPECT_NE(feed.texture()->GetPixel32(2, 2), (Color32{255, 64, 0, 255}));

    feed.Stop();
    EXPECT_FALSE(feed.isPlaying());
    engine.RunFrame();
    EXPECT_FALSE(feed.didUpdateThisFrame());
}

TEST_F(CameraFeedTest, FeedIsPointedAtACameraByName)
{
    engine.AddSubsystem<CameraSystem>(std::make_unique<UnpluggedCamera>());
    WebCamTexture feed;
    feed.SetDeviceName("Front");
    feed.Play();
    ASSERT_TRUE(feed.isPlaying());
    // The width is checked after a frame, since this camera sizes the texture when a picture is
    // read.
    engine.RunFrame();
    EXPECT_EQ(feed.width(), 320);

    feed.Stop(); // switching cameras: stop, point, play
    feed.SetDeviceName("Back");
    feed.Play();
    engine.RunFrame();
    EXPECT_EQ(feed.width(), 64);

    // Open() refuses this name, and the feed must turn that into a log line and stay stopped.
    WebCamTexture missing("Side");
    missing.Play();
    EXPECT_FALSE(missing.isPlaying());
    EXPECT_TRUE(Log::Contains("Camera 'Side' can't start"));
}

TEST_F(CameraFeedTest, VanishingCameraStopsTheFeedWithALogLine)
{
    auto& cameras = engine.AddSubsystem<CameraSystem>(std::make_unique<UnpluggedCamera>());
    WebCamTexture feed("Back");
    feed.Play();
    engine.RunFrames(3);
    EXPECT_TRUE(feed.isPlaying());
    // The fourth read fails, which must stop the feed and take it off the system's list of playing
    // feeds.
    engine.RunFrame();
    EXPECT_FALSE(feed.isPlaying());
    EXPECT_EQ(cameras.playingCount(), 0u);
    // Exactly one line, with the stream's own error text at its end.
    EXPECT_EQ(Log::Count("Camera 'Back' stopped: No such device"), 1u);
    // The last picture stays readable, and the feed can be started again.
    EXPECT_EQ(feed.width(), 64);
    // Opening the camera again gives a new stream with its own count of three pictures.
    feed.Play();
    EXPECT_TRUE(feed.isPlaying());
}

TEST_F(CameraFeedTest, NoCameraListsNothingAndCannotPlay)
{
    // The system exists but has no backend, unlike the last test, where there is no engine at all.
    engine.AddSubsystem<CameraSystem>(nullptr);
    EXPECT_TRUE(WebCamTexture::devices().empty());
    WebCamTexture feed;
    feed.Play();
    EXPECT_FALSE(feed.isPlaying());
    // A feed that never had a picture still reports a width, so callers don't get zero.
    EXPECT_EQ(feed.width(), 16);
    EXPECT_TRUE(Log::Contains("No camera"));
    // A frame must also run through with no backend and a feed that was refused.
    engine.RunFrame();
}

#ifdef OMBRELUNE_CAMERA_V4L2
// Built only with the V4L2 backend. Opening a camera must fail with an error text too, not just
// give an empty list.
TEST_F(CameraFeedTest, WebcamBackendWithoutDevicesListsNothing)
{
    // This machine may or may not have a webcam; a name no camera has always lists nothing.
    V4l2Camera cameras("/dev/no-such-camera");
    EXPECT_TRUE(cameras.ListDevices().empty());
    std::string error;
    EXPECT_EQ(cameras.Open("Nothing", error), nullptr);
    EXPECT_FALSE(error.empty());
}
#endif

// Both portrait positions become Portrait, while the two landscape ones stay distinct. An unknown
// orientation counts as LandscapeLeft.
TEST(ScreenOrientation, DisplayOrientationsAsTheGameNamesThem)
{
    EXPECT_EQ(ScreenOrientationWatcher::FromSdl(SDL_ORIENTATION_LANDSCAPE),
              ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(ScreenOrientationWatcher::FromSdl(SDL_ORIENTATION_LANDSCAPE_FLIPPED),
              ScreenOrientation::LandscapeRight);
    EXPECT_EQ(ScreenOrientationWatcher::FromSdl(SDL_ORIENTATION_PORTRAIT),
              ScreenOrientation::Portrait);
    EXPECT_EQ(ScreenOrientationWatcher::FromSdl(SDL_ORIENTATION_PORTRAIT_FLIPPED),
              ScreenOrientation::Portrait);
    EXPECT_EQ(ScreenOrientationWatcher::FromSdl(SDL_ORIENTATION_UNKNOWN),
              ScreenOrientation::LandscapeLeft);
}

TEST(CameraFeed, FeedOutlivingItsEngineStopsSafely)
{
    Log::SetEcho(false);
    auto feed = std::make_unique<WebCamTexture>();
    {
        // The engine ends with this inner block while the feed is still playing. The feed must
        // notice that and not reach for the camera system that went with it.
        Engine engine;
        engine.AddSubsystem<CameraSystem>(std::make_unique<TestPatternCamera>());
        feed->Play();
        ASSERT_TRUE(feed->isPlaying());
    }
    EXPECT_FALSE(feed->isPlaying());
    feed->Play(); // no engine now: a log line, no feed
    EXPECT_FALSE(feed->isPlaying());
}

} // namespace
