// The setup screen's look: its palette and sizes, shared by the screen and its dialogs.
#pragma once

#include "platform/core/Color.h"

namespace SetupStyle {
inline constexpr Color INK{0.16f, 0.12f, 0.28f, 1};          // text on light panels
inline constexpr Color CARD{1.0f, 0.98f, 0.94f, 1};          // panels, opaque
inline constexpr Color ROW{1.0f, 1.0f, 1.0f, 1};             // a player's row
inline constexpr Color ACCENT{0.98f, 0.45f, 0.36f, 1};       // the start button
inline constexpr Color SECONDARY{0.33f, 0.55f, 0.96f, 1};    // other buttons
inline constexpr Color CHOICE_OFF{0.88f, 0.86f, 0.95f, 1};   // an unchosen option
inline constexpr Color CHOICE_ON{0.55f, 0.36f, 0.92f, 1};    // the chosen option
inline constexpr Color REMOVE{0.93f, 0.33f, 0.42f, 1};       // a row's remove button
inline constexpr Color BACKDROP{0.12f, 0.06f, 0.22f, 0.55f}; // behind dialogs
inline constexpr Color SKY_TOP{0.99f, 0.80f, 0.42f, 1};      // background, top
inline constexpr Color SKY_BOTTOM{0.98f, 0.50f, 0.62f, 1};   // background, bottom
} // namespace SetupStyle
