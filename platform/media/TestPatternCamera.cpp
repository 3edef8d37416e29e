/*
 * Draws a moving test picture in code for each read. Open accepts just the one listed name, and
 * each stream counts its own frames, so every newly opened stream begins with the same picture.
 */
#include "platform/media/TestPatternCamera.h"

#include "platform/render/Texture2D.h"

namespace {
constexpr Color32 BARS[] = {{235, 235, 235, 255}, {235, 235, 16, 255}, {16, 235, 235, 255},
                            {16, 235, 16, 255},   {235, 16, 235, 255}, {235, 16, 16, 255},
                            {16, 16, 235, 255}};
constexpr Color32 MARK{255, 64, 0, 255};
constexpr Color32 SWEEP{20, 20, 20, 255};
constexpr int MARK_SIZE = 48;
constexpr int SWEEP_WIDTH = 24;
constexpr int SWEEP_PIXELS_PER_FRAME = 4;

class TestPatternStream final : public CameraStream {
  public:
    bool ReadFrame(Texture2D& into, bool& gotFrame, std::string&) override
    {
        if (into.width() != WIDTH || into.height() != HEIGHT) into.Resize(WIDTH, HEIGHT);
        // The sweep moves 4 pixels per read and is back at the left edge after 160 reads.
        int sweepX = static_cast<int>(frames * SWEEP_PIXELS_PER_FRAME % WIDTH);
        ++frames;
        Color32* px = into.mutablePixels();
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Splits the width into seven bars: x = 91 gives 637 / 640 = 0, and x = 92 gives
                // 644 / 640 = 1.
                Color32 c = BARS[x * 7 / WIDTH];
                // Adding WIDTH lets the sweep wrap round the edge: with sweepX = 630, x = 5 is 15
                // pixels in and still dark.
                int fromSweep = (x - sweepX + WIDTH) % WIDTH;
                if (fromSweep < SWEEP_WIDTH) c = SWEEP;
                // The mark sits in the upper-left corner of the picture as the camera sees it.
                if (x < MARK_SIZE && y >= HEIGHT - MARK_SIZE) c = MARK;
                // The mark is applied last, so the sweep passes behind it.
                px[y * WIDTH + x] = c;
            }
        }
        into.MarkChanged();
        gotFrame = true;
        return true;
    }
    int width() const override { return WIDTH; }
    int height() const override { return HEIGHT; }

  private:
    static constexpr int WIDTH = TestPatternCamera::WIDTH;
    static constexpr int HEIGHT = TestPatternCamera::HEIGHT;
    long long frames = 0;
};
} // namespace

std::unique_ptr<CameraStream> TestPatternCamera::Open(const std::string& name, std::string& error)
{
    if (name != DEVICE_NAME) {
        error = "no camera named '" + name + "'";
        return nullptr;
    }
    return std::make_unique<TestPatternStream>();
}
