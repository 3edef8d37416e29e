// clang-format off
#include "board_view/CameraController.h"

#include "services/Overseer.h"
