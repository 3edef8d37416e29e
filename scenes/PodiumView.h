// Builds the end-of-match podium on a main canvas: a see-through backdrop over the confetti,
// the winner's line, one step per place (highest for the winner) with the player's disc, photo
// or initials and name, and the "Play again" and "Back to the menu" buttons. Switched off.
#pragma once

class Podium;
class Transform;

class PodiumView {
  public:
    static constexpr int PLACES = 8; // the most players a match has room for on the podium

    static Podium* Build(Transform& mainCanvas);
};
