// A services test that reaches up: the scenes, and a helper of the program's tests.
#include "Helper.h"
#include "scenes/AppObject.h"
#include "services/Lang.h"
#include "tests/e2e/match/MatchApp.h"
#include "tests/system/TempFolder.h"

#include <string>
