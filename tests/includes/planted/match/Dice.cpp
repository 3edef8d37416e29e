// clang-format off
#include "match/Dice.h"
#include "platform/physics/Rigidbody.h"
  #  include <btBulletDynamicsCommon.h>
#include <vector>
