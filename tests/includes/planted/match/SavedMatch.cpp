// clang-format off
#include "match/SavedMatch.h"
#include "services/Overseer.h"

// Small definitions around Overseer, whose Count already runs during static initialisation.
static int counted = Overseer::Count();

void SavedMatch::Save()
{
    Overseer::Save();
}

void Overseer::Save() {}

bool Overseer::Writer::Flush() { return true; }

void
Saves::Write()
{
}
