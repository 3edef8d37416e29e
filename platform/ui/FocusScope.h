// Marks a dialog for the keyboard and the game controller: while it is the top-most one open,
// the focus stays among its widgets, and when it opens the focus goes to `first` (or, without
// one, to its first widget), so Enter or A answers it at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class Selectable;

class FocusScope final : public Component {
  public:
    Ref<Selectable> first; // may be empty

    // The one opened last that is still switched on, or null.
    static FocusScope* Top();

  private:
    void OnEnable() override;
    void OnDisable() override;

    static inline std::vector<FocusScope*> open; // switched-on ones, in the order they opened
};
