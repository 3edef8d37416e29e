#include "match/MoveToField.h"

#include "match/Player.h"
#include "services/Lang.h"
#include "services/Overseer.h"

void MoveToField::Activate(Player& landed)
{
    player = &landed;
    Overseer* overseer = Overseer::instance.get();
    if (!overseer) return;
    std::string letsGo = Lang::instance ? Lang::instance->getString(LETS_GO_KEY) : LETS_GO_KEY;
    overseer->ShowMessage(
        LabelText(), landed,
        [self = Ref<MoveToField>(this)] {
            if (MoveToField* field = self.get()) field->Move();
        },
        letsGo);
}

void MoveToField::Move()
{
    if (Player* p = player.get()) p->MoveTo(moveTo);
}
