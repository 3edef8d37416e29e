// A diagnostic label: the frame rate of each measuring period, and after the first seconds the
// lowest, highest and middle rates seen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class FPSCounter final : public Component {
  public:
    float frequency = 1; // seconds per measuring period

    // Set by the program's --fps flag once its engine runs: board scenes then show the counter.
    static inline bool showInBoardScenes = false;

    int lowestSeen() const { return lowest; }
    int highestSeen() const { return highest; }
    float lastRate() const { return fps; }

  private:
    void Start() override;
    void Update() override;
    void Publish();

    // Rates of the first seconds are skewed by loading and are left out of the extremes.
    static constexpr float WARM_UP_SECONDS = 3;

    Ref<Text> fpsText;
    int frames = 0;
    float timer = 0;
    float fps = 0;
    int lowest = 60;
    int highest = 0;
    std::string label; // the last text written
};
