// A diagnostic label: the frames drawn in each measuring period, per second, and after the first
// seconds the lowest rate of that period (from its longest gap between two drawn frames);
// "resting" while the loop draws nothing and sleeps.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class FPSCounter final : public Component {
  public:
    static constexpr const char* RESTING = "FPS: resting";

    float frequency = 1; // seconds per measuring period

    // Set by the program's --fps flag once its engine runs: board scenes then show the counter.
    static inline bool showInBoardScenes = false;

    // The last period's lowest rate; 0 before the first seconds or while resting.
    int lowestSeen() const { return lowest; }
    float lastRate() const { return fps; }
    bool resting() const { return label == RESTING; }

  private:
    void Start() override;
    void Update() override;
    // Frames drawn since the last call: those the renderer reached the screen with, or every
    // frame where nothing draws (a headless engine without a renderer).
    int FramesDrawnSinceLastLook();
    void CountDrawnFrame();
    void Publish();
    void Show(std::string text);

    // Rates of the first seconds are skewed by loading and are left out of the lowest.
    static constexpr float WARM_UP_SECONDS = 3;

    Ref<Text> fpsText;
    int frames = 0;           // drawn in this period
    int ownFrames = 0;        // of them, drawn only because this label changed
    float timer = 0;          // seconds of this period
    float sinceDrawn = 0;     // seconds since the last drawn frame
    bool drawnBefore = false; // a drawn frame earlier in this period or the last busy one
    float longestGap = 0;     // this period's, between two drawn frames
    int lastDrawnCount = -1;
    float fps = 0;
    int lowest = 0;
    std::string label; // the last text written
};
