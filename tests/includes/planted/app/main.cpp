// clang-format off
#include <SDL.h>
#include <CLI/CLI.hpp>
#include <pugixml.hpp>
#include "scenes/GameScenes.h"
