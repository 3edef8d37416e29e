// A test of the whole program may include anything of ours.
#include "app/GameApp.h"
#include "scenes/AppObject.h"
#include "tests/services/Helper.h"
