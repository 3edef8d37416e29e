// Clips everything drawn below its object to its rectangle (a scroll view's viewport), for
// drawing and for pointer hits. Works for rectangles that stay axis-aligned on screen.
#pragma once

#include "platform/core/Component.h"

class RectMask2D final : public Component {};
