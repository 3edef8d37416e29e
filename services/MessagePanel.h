// A dialog panel with a message, an accept button and usually a decline button; in its player
// form it also shows the player's name, colour and round photo. Switching it off resets it.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

class Button;
class Image;
class RectTransform;
class Sprite;
class Text;

class MessagePanel final : public Component {
  public:
    using Action = std::function<void()>;
    static constexpr const char* BLANK_PICTURE = "Blank";
    static constexpr const char* IMAGE_CHILD = "Image"; // on the panel or on its "Card"
    static constexpr const char* CARD_CHILD = "Card";

    // Scene wiring.
    Ref<Button> acceptButton;  // every added action goes here
    Ref<Button> declineButton; // may be empty
    Ref<Image> playerImage;    // shows the player's photo
    Ref<Image> initialDisc;    // without a photo: a disc in the player's colour in its place
    Ref<Text> initialLetter;   // on the disc: the name's first letter
    float opacity = 0.941f;    // alpha of the panel's background when it takes a player's colour
    Ref<Text> message;
    Ref<Text> playerName; // may be empty

    // Found at creation.
    Ref<RectTransform> rect;
    Ref<Text> buttonText; // first label on the accept button or inside it
    Ref<Image> image;     // of the direct child named "Image"; empty without one

    // The panel's background for a player's colour: a soft tint of it, never the raw colour.
    Color Backdrop(const Color& color) const;
    static constexpr float TINT = 0.55f; // the share of white in the tint

    // Runs on every press of the accept button, after the earlier ones, until the next reset.
    void AddAction(Action action);
    // Texts of the open message made from phrases, composed again when the language changes;
    // the next reset drops them.
    using Compose = std::function<std::string()>;
    void KeepComposed(Compose messageText, Compose acceptLabel);
    // Hides the picture frame, clears the name and drops every action code added.
    void ResetPanel();

    // The player form, with and without a new accept-button label. A picture named "Blank"
    // keeps the picture frame hidden.
    void ShowMessage(const std::string& msg, const std::string& name, const Color& color,
                     const std::shared_ptr<Sprite>& picture, const std::string& acceptLabel);
    void ShowMessage(const std::string& msg, const std::string& name, const Color& color,
                     const std::shared_ptr<Sprite>& picture);
    // The message alone, the panel laid over the main canvas.
    void ShowMessage(const std::string& msg);
    void ShowConfirmMessage(const std::string& msg);

  private:
    void Awake() override;
    void ShowInitial(const std::string& name, const Color& color);
    void OnDisable() override { ResetPanel(); }
    void ShowPicture(const std::shared_ptr<Sprite>& picture);
    void LayOverMainCanvas();
};
