// Marks a canvas as one the event system hit-tests; a canvas without it takes no pointer hits.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiParts.h"

class GraphicRaycaster final : public Component {
  public:
    static constexpr uint8_t KIND = UiParts::GRAPHIC_RAYCASTER;
    using KindClass = GraphicRaycaster;
    GraphicRaycaster() { AddKindBits(KIND); }
};
