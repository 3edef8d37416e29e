// Marks a canvas as one the event system hit-tests; a canvas without it takes no pointer hits.
#pragma once

#include "platform/core/Component.h"

class GraphicRaycaster final : public Component {};
