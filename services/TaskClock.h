// A task's clock on the message panel ("for 30 seconds"): a start button, then a ring of dots
// around the player's photo that go out one by one as the seconds run down (held while another
// dialog, such as the match's menu, is open over the task), and a chime when
// the time is up, a tick in each of the last three seconds before it (under the game's sounds
// switch and volume). The panel's own button ("Done") never
// waits for it: pressing it closes the panel and the clock with it.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

class AudioSource;
class Button;
class Image;
class Text;

class TaskClock final : public Component {
  public:
    static constexpr const char* START_KEY = "StartClock";
    static constexpr const char* TIME_UP_KEY = "TimeUp";

    // ---- scene wiring
    Ref<GameObject> face;         // the ring and the seconds; hidden without a clock
    Ref<Button> startButton;      // shown until the clock runs
    Ref<Text> secondsText;        // the whole seconds left
    Ref<Text> timeUpText;         // shown when the time is up
    std::vector<Ref<Image>> dots; // the ring, clockwise from the top
    Ref<AudioSource> chime;       // on an object that stays on when the panel closes
    Ref<AudioSource> tick;        // each of the last TICKING seconds, on the chime's object
    static constexpr int TICKING = 3;
    Color dotOn = Color::white();
    Color dotOff{1, 1, 1, 0.2f};

    // Shows the clock set to seconds, waiting for its start button.
    void Offer(int seconds);
    // The start button's press.
    void Begin();
    // The clock as it stood when the match was closed: running with secondsLeft, or with the
    // time up at 0 (its chime was heard then).
    void Resume(float secondsLeft);
    // Told when the clock starts (the match keeps that the clock runs); cleared by each offer.
    std::function<void()> begun;
    // Told the seconds left as each whole second runs out, and at 0 when the time is up (the
    // match keeps them); cleared by each offer.
    std::function<void(float secondsLeft)> counted;
    // No clock on the panel; how the panel starts.
    void Hide();

    bool offered() const { return total > 0; }
    bool running() const { return isRunning; }
    bool timeUp() const { return over; }
    float secondsLeft() const { return left; }
    // Ticks sounded (or due, with the sounds off) by this clock's run.
    int ticks() const { return ticked; }

  private:
    void OnDisable() override { Hide(); }
    FrameTask Countdown();
    bool Held() const; // another dialog is open over the task's
    void ShowTime();
    void Ring();
    void Tick();

    int total = 0;
    float left = 0;
    bool isRunning = false;
    bool over = false;
    int ticked = 0;
};
