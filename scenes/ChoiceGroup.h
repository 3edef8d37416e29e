// A row of option buttons of which one is chosen (the board, the game mode): the chosen one
// wears the "on" colour, the others the "off" colour.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class Button;
class Image;

class ChoiceGroup : public Component {
  public:
    Color onColor = Color::white();
    Color offColor = Color::gray();
    Color onTextColor = Color::white();
    Color offTextColor = Color::black();

    // The option's button; pressing it chooses it. Returns its index.
    int Add(Button& option);
    void Choose(int index);
    int chosen() const { return chosenIndex; }
    int optionCount() const { return static_cast<int>(options.size()); }

  private:
    std::vector<Ref<Button>> options;
    int chosenIndex = -1;
};
