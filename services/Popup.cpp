/*
 * Fades a notice in, holds it for showTime seconds and fades it out, in tasks that advance once
 * per frame. Enabling the object starts ShowAndHide, which hands over to Hide; Hide ends by
 * destroying the object or switching it off. Without an image or a message both tasks end at once.
 */
#include "services/Popup.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/CanvasOverlay.h"
#include "services/ComposedText.h"

namespace {
// A fade step covers only a share of the way left: with t at 0.1, alpha goes 0, 0.1, 0.19. The
// loops therefore stop at these limits, and SetAlpha then sets the exact end value.
constexpr float SHOWN = 0.95f;  // a fade in ends above this alpha
constexpr float HIDDEN = 0.05f; // a fade out ends below it
} // namespace

void Popup::Awake()
{
    image = GetComponent<Image>();
    message = gameObject().GetComponentInChildren<Text>(true);
    rect = RectTransform::Of(gameObject());
    SetAlpha(0);
    canvas = GameObject::Find("Canvas");
}

void Popup::OnEnable()
{
    StartTask(ShowAndHide(destroy));
}

void Popup::ShowPopup(const std::string& msg)
{
    if (message) {
        // Said as given: an earlier notice's composer would write over it in a new language.
        if (auto* composed = message->GetComponent<ComposedText>()) composed->compose = {};
        message->text = msg;
    }
    if (GameObject* parent = canvas.get()) CanvasOverlay::LayOver(gameObject(), *parent);
    StartTask(ShowAndHide(destroy));
}

void Popup::ShowMessage()
{
    StartTask(ShowAndHide(destroy));
}

FrameTask Popup::ShowAndHide(bool destroyAfter)
{
    if (!image || !message) co_return;

    // Fade in
    while (image->color.a < SHOWN && message->color.a < SHOWN) {
        FadeTowards(1);
        co_await NextFrame();
    }
    SetAlpha(1);
    timer = 0;

    // Hold
    while (timer < showTime) {
        timer += Time::deltaTime();
        co_await NextFrame();
    }

    StartTask(Hide(destroyAfter));
}

FrameTask Popup::Hide(bool destroyAfter)
{
    if (!image || !message) co_return;

    // Fade out
    while (image->color.a >= HIDDEN && message->color.a >= HIDDEN) {
        FadeTowards(0);
        co_await NextFrame();
    }
    SetAlpha(0);

    if (destroyAfter)
        Object::Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

void Popup::FadeTowards(float alpha)
{
    // Image and message must both exist here; the two tasks check that before their loops.
    float t = Time::deltaTime() * lerpSpeed;
    for (Graphic* g : {static_cast<Graphic*>(image.get()), static_cast<Graphic*>(message.get())}) {
        Color target = g->color;
        target.a = alpha;
        g->color = Color::Lerp(g->color, target, t);
    }
}

void Popup::SetAlpha(float alpha)
{
    if (image) image->color.a = alpha;
    if (message) message->color.a = alpha;
}
