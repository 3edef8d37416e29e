/*
 * Fills a dialog panel with a message and, in its player form, with a tinted background, a name
 * and a photo or initial disc. The overload with a label writes the accept text and passes the
 * rest to the four-argument one, which chooses between photo and disc. Only the plain message form
 * lays the panel over the main canvas. Awake finds the accept label and picture frame that the
 * other methods use. Since a reset, also run on disable, removes the listeners and composers,
 * actions have to be added again for each showing.
 */
#include "services/MessagePanel.h"

#include "platform/render/Sprite.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/CanvasOverlay.h"
#include "services/ComposedText.h"
#include "services/Overseer.h"

namespace {
void SetAlpha(Graphic* graphic, float alpha)
{
    if (graphic) graphic->color.a = alpha;
}
} // namespace

void MessagePanel::Awake()
{
    rect = RectTransform::Of(gameObject());
    if (acceptButton) buttonText = acceptButton->gameObject().GetComponentInChildren<Text>(true);
    // A direct child named "Image" wins even when it carries no Image component; the one on the
    // card is tried only when there is no such child.
    if (Transform* child = transform().Find(IMAGE_CHILD))
        image = child->gameObject().GetComponent<Image>();
    else if (Transform* onCard = transform().Find(std::string(CARD_CHILD) + "/" + IMAGE_CHILD))
        image = onCard->gameObject().GetComponent<Image>();
}

void MessagePanel::AddAction(Action action)
{
    // Without an accept button the action is dropped silently.
    if (acceptButton) acceptButton->onClick.AddListener(std::move(action));
}

Color MessagePanel::Backdrop(const Color& color) const
{
    // Each channel moves 0.55 of the way to white, so 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64. The
    // alpha passed in plays no part: opacity replaces it.
    Color tint = Color::Lerp(Color(color.r, color.g, color.b, 1), Color::white(), TINT);
    tint.a = opacity;
    return tint;
}

void MessagePanel::ShowInitial(const std::string& name, const Color& color)
{
    Image* disc = initialDisc.get();
    if (!disc) return;
    disc->gameObject().SetActive(!name.empty());
    disc->color = Color(color.r, color.g, color.b, 1);
    if (Text* letter = initialLetter.get()) {
        letter->text = std::string(Utf8::Truncate(name, 1));
        // The ink is chosen from the disc's colour, which therefore has to be set before this.
        letter->color = Color::InkOn(disc->color);
    }
}

void MessagePanel::ResetPanel()
{
    SetAlpha(image.get(), 0);
    if (Image* disc = initialDisc.get()) disc->gameObject().SetActive(false);
    if (playerName) playerName->text.clear();
    // Both kept functions are replaced by empty ones, so the next message doesn't inherit this
    // one's texts.
    KeepComposed({}, {});
    if (acceptButton) acceptButton->onClick.RemoveAllListeners();
    if (declineButton) declineButton->onClick.RemoveAllListeners();
}

// Each call overwrites both slots, so an empty argument clears what was kept for that label. The
// text on show is not written here; the caller sets it through ShowMessage.
void MessagePanel::KeepComposed(Compose messageText, Compose acceptLabel)
{
    if (message) ComposedText::On(message->gameObject()).compose = std::move(messageText);
    if (buttonText) ComposedText::On(buttonText->gameObject()).compose = std::move(acceptLabel);
}

void MessagePanel::ShowMessage(const std::string& msg, const std::string& name, const Color& color,
                               const std::shared_ptr<Sprite>& picture,
                               const std::string& acceptLabel)
{
    if (message) message->text = msg;
    if (buttonText) buttonText->text = acceptLabel;
    ShowMessage(msg, name, color, picture);
}

void MessagePanel::ShowMessage(const std::string& msg, const std::string& name, const Color& color,
                               const std::shared_ptr<Sprite>& picture)
{
    if (message) message->text = msg;
    if (Image* background = GetComponent<Image>()) background->color = Backdrop(color);
    if (playerName) playerName->text = name;
    // No picture at all reads as the blank one: the initial disc, as the standings show it.
    if (picture && picture->name() != BLANK_PICTURE) {
        ShowPicture(picture);
        if (Image* disc = initialDisc.get()) disc->gameObject().SetActive(false);
    } else {
        SetAlpha(image.get(), 0);
        ShowInitial(name, color);
    }
}

void MessagePanel::ShowPicture(const std::shared_ptr<Sprite>& picture)
{
    if (!playerImage) return;
    const std::shared_ptr<Texture2D>& texture = picture->texture();
    int w = texture->width(), h = texture->height();
    // The centred square of a wide picture; a tall one gives its centred square too.
    int x = w >= h ? w / 2 - h / 2 : 0;
    int y = w >= h ? 0 : h / 2 - w / 2;
    // Taking the offset off both ends leaves the centre: 300 x 200 gives x = 50, y = 0 and a 200 x
    // 200 cut, 200 x 300 gives x = 0, y = 50 and the same size.
    Rect square(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w - 2 * x),
                static_cast<float>(h - 2 * y));
    playerImage->sprite = Sprite::Create(texture, square, {0.5f, 0.5f});
    playerImage->color.a = 1;
}

void MessagePanel::ShowMessage(const std::string& msg)
{
    if (message) message->text = msg;
    LayOverMainCanvas();
}

void MessagePanel::ShowConfirmMessage(const std::string& msg)
{
    ShowMessage(msg);
}

void MessagePanel::LayOverMainCanvas()
{
    // Without a main canvas the panel stays where it is.
    if (GameObject* canvas = Overseer::mainCanvas.get())
        CanvasOverlay::LayOver(gameObject(), *canvas);
}
