// A transient notice: fades in, stays for showTime seconds, fades out, then switches itself off
// (or destroys itself). Switching it on starts a run.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

class GameObject;
class Image;
class RectTransform;
class Text;

class Popup final : public Component {
  public:
    float lerpSpeed = 5; // fade rate factor, per second
    float showTime = 2;  // seconds fully visible
    bool destroy = true; // after fading out: destroy the object (true) or switch it off

    // Found at creation.
    Ref<Text> message; // first label on the popup or inside it
    Ref<Image> image;  // the popup's own background
    Ref<RectTransform> rect;
    Ref<GameObject> canvas; // the scene's object named "Canvas"

    float timer = 0; // seconds fully visible in the current run

    // Sets the text, lays the popup over the canvas and starts a run.
    void ShowPopup(const std::string& msg);
    // Starts a run with the current text.
    void ShowMessage();

  private:
    void Awake() override;
    void OnEnable() override;
    FrameTask ShowAndHide(bool destroyAfter);
    FrameTask Hide(bool destroyAfter);
    void FadeTowards(float alpha);
    void SetAlpha(float alpha);
};
