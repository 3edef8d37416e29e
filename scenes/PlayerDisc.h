// A player's face on the screen: the photo on a disc in the player's colour, or, without a
// photo, the name's first letter on it. The standings, the hand-over banner and the messages
// show players this way.
#pragma once

#include "platform/ui/UiBuilder.h"

#include <string_view>

class Image;
class Player;
class Transform;

class PlayerDisc {
  public:
    static constexpr const char* PHOTO = "Photo";
    static constexpr const char* INITIAL = "Initial";

    // A disc of the placement's size with its photo and its letter, showing nobody yet.
    static Image* Create(Transform& parent, std::string_view name, const UiPlacement& at,
                         int fontSize);
    // Shows the player on the disc.
    static void Show(Image& disc, Player& player);
};
