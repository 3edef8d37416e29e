/*
 * Turns a count and a direction flag into signed steps: 3 back becomes -3.
 */
#include "match/MovingField.h"

#include <cstdlib>

void MovingField::Start()
{
    Initialize();
    if (fieldsToMove < 0) fieldsToMove = -fieldsToMove;
}

TrackField MovingField::Rules() const
{
    const int steps = std::abs(fieldsToMove);
    return {kind, 0, forward ? steps : -steps, seconds};
}
