// A field whose lander misses the next turn (the match keeps the count); its message says so.
#pragma once

#include "match/Field.h"

class RestField final : public Field {};
