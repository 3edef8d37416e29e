// The end of a match: the players on a podium in finishing order (photo, or initials on their
// colour), the winner's line above them, and two ways on: "Play again" and "Back to the menu".
// It stands over the confetti; switching it off drops the actions code gave its buttons.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class Button;
class GameObject;
class Image;
class Player;
class Text;

class Podium final : public Component {
  public:
    using Action = std::function<void()>;
    static constexpr const char* NAME = "Podium";

    struct Place {
        Ref<GameObject> root; // switched off when no player stands there
        Ref<Image> disc;      // the player's colour
        Ref<Image> photo;
        Ref<Text> initials; // shown when there is no photo
        Ref<Text> name;
    };

    Ref<Text> title;
    std::vector<Place> places; // first place first
    float placeSpacing = 200;  // canvas units between the centres of two places, side by side
    Ref<Button> playAgainButton;
    Ref<Button> menuButton;

    // The podium of the current scene, under the main canvas; null when it has none.
    static Podium* InScene();

    void Show(const std::string& winnerLine, const std::vector<Player*>& finishingOrder,
              Action playAgain, Action menu);
    // The names standing on the podium, first place first.
    std::vector<std::string> shownNames() const;
    bool isShown() const;

    // One or two letters for a player without a photo: the initials of the name's words.
    static std::string Initials(const std::string& name);
    // A name on one line under its place: at the largest size it fits, else shortened with an
    // ellipsis at the smallest (14 pixels at 1280 x 720).
    static constexpr int NAME_LARGEST = 34;
    static constexpr int NAME_SMALLEST = 22;
    static void ShowName(Text& label, const std::string& name);

  private:
    void OnDisable() override;
    void ShowPlace(Place& place, Player& player);
    // The places in use side by side, centred under the winner's line.
    void CentrePlaces(size_t used);
};
