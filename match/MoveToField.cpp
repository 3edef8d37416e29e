/*
 * Landing only offers the move; Move starts the walk later.
 */
#include "match/MoveToField.h"

#include "match/Player.h"

void MoveToField::Activate(Player& landed)
{
    OfferMove(landed);
}

void MoveToField::Move()
{
    if (Player* p = player.get()) p->MoveTo(moveTo);
}
