#include "match/MovingField.h"

#include "match/Player.h"
#include "services/Lang.h"
#include "services/Overseer.h"

#include <cstdlib>

void MovingField::Start()
{
    Initialize();
    if (fieldsToMove < 0) fieldsToMove = -fieldsToMove;
}

void MovingField::Activate(Player& landed)
{
    player = &landed;
    Overseer* overseer = Overseer::instance.get();
    if (!overseer) return;
    std::string letsGo = Lang::instance ? Lang::instance->getString(LETS_GO_KEY) : LETS_GO_KEY;
    overseer->ShowMessage(
        LabelText(), landed,
        [self = Ref<MovingField>(this)] {
            if (MovingField* field = self.get()) field->Move();
        },
        letsGo);
}

void MovingField::Move()
{
    Player* p = player.get();
    if (!p) return;
    StartTask(forward ? p->MoveForward(fieldsToMove) : p->MoveBackward(fieldsToMove));
}
