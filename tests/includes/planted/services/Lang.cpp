// clang-format off
#include "services/Lang.h"
#include "match/Field.h"
#include "platform/core/Log.h"
