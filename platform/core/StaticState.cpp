#include "platform/core/StaticState.h"

#include <vector>

namespace {
// Built on first use: registrations run during static initialisation, in any order of files.
std::vector<StaticState::Reset>& Resets()
{
    static std::vector<StaticState::Reset> resets;
    return resets;
}
} // namespace

StaticState::Registration::Registration(Reset reset)
{
    Resets().push_back(reset);
}

void StaticState::ResetAll()
{
    for (Reset reset : Resets())
        reset();
}
