#include "match/RestField.h"

#include "match/Player.h"
#include "services/SoundEffects.h"

void RestField::Activate(Player& landed)
{
    // Kept on the token, so the save made when the turn passes holds it.
    landed.turnsToMiss = 1;
    SoundEffects::Play(SoundEffects::Sound::Jingle);
    ShowDone(landed, [self = Ref<RestField>(this)] { return self ? self->MessageText() : ""; });
}
