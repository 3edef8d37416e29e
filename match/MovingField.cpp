/*
 * Landing offers a walk of set length, which Move starts.
 */
#include "match/MovingField.h"

#include "match/Player.h"

#include <cstdlib>

void MovingField::Start()
{
    Initialize();
    // Walk takes no step for a negative count, so -3 becomes 3.
    if (fieldsToMove < 0) fieldsToMove = -fieldsToMove;
}

void MovingField::Activate(Player& landed)
{
    OfferMove(landed);
}

void MovingField::Move()
{
    Player* p = player.get();
    if (!p) return;
    StartTask(forward ? p->MoveForward(fieldsToMove) : p->MoveBackward(fieldsToMove));
}
