// The look of the dialogs, popups and the controls every scene shares: a warm, bright palette
// with dark ink on cream cards.
#pragma once

#include "platform/core/Color.h"

namespace DialogStyle {
inline constexpr Color INK{0.16f, 0.12f, 0.28f, 1};          // text on cards
inline constexpr Color CARD{1.0f, 0.98f, 0.94f, 1};          // dialog cards
inline constexpr Color BACKDROP{0.12f, 0.06f, 0.22f, 0.55f}; // behind a dialog
inline constexpr Color YES{0.22f, 0.74f, 0.47f, 1};          // accept buttons
inline constexpr Color NO{0.93f, 0.38f, 0.42f, 1};           // decline buttons
inline constexpr Color OK{0.33f, 0.55f, 0.96f, 1};           // the message's button
// A question's answers: the safe one calm and primary, the one that loses something a warning.
inline constexpr Color SAFE = OK;
inline constexpr Color WARNING{0.86f, 0.29f, 0.31f, 1};
inline constexpr Color PLAYER_DEFAULT{0.55f, 0.36f, 0.92f, 1}; // before a player's colour
inline constexpr Color CLOCK{0.96f, 0.45f, 0.20f, 1};          // a task's clock
inline constexpr Color POPUP{0.99f, 0.56f, 0.22f, 1};          // notices
inline constexpr Color BANNER{1.0f, 0.83f, 0.25f, 1};          // the game-over banner
inline constexpr Color MUSIC{0.55f, 0.36f, 0.92f, 1};
inline constexpr Color POLISH{0.91f, 0.30f, 0.38f, 1};
inline constexpr Color ENGLISH{0.24f, 0.50f, 0.93f, 1};
inline constexpr Color RUSSIAN{0.16f, 0.66f, 0.60f, 1};
inline constexpr Color CONFETTI[] = {
    {0.98f, 0.36f, 0.42f, 1}, {1.0f, 0.78f, 0.18f, 1},  {0.30f, 0.78f, 0.50f, 1},
    {0.30f, 0.58f, 0.98f, 1}, {0.70f, 0.42f, 0.95f, 1}, {1.0f, 0.55f, 0.20f, 1},
};
} // namespace DialogStyle
