// Marks a dialog that the Back key (Escape) closes: while several are open, the one opened last
// closes first, and only with none open does Back do what the screen itself does with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class Button;

class BackCloses final : public Component {
  public:
    // Pressed to close the dialog (its cancel, "No" or close button); empty: the dialog's
    // object is switched off.
    Ref<Button> button;

    // Closes the dialog opened last; false when none is open.
    static bool CloseTop();
    static bool AnyOpen() { return !open.empty(); }

  private:
    void OnEnable() override;
    void OnDisable() override;
    void Close();

    static inline std::vector<BackCloses*> open; // switched-on ones, in the order they opened
};
