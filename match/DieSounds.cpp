#include "match/DieSounds.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundEffects.h"

#include <algorithm>
#include <utility>

void DieSounds::Awake()
{
    rigid = GetComponent<Rigidbody>();
}

void DieSounds::FixedUpdate()
{
    Rigidbody* body = rigid.get();
    if (!body) return;
    sinceKnock += Time::fixedDeltaTime();

    // The strongest touch of the last step
    const Contact* strongest = nullptr;
    for (const Contact& c : body->contacts())
        if (!strongest || c.impulse > strongest->impulse) strongest = &c;
    float impulse = strongest ? strongest->impulse : 0;
    float before = std::exchange(lastImpulse, impulse);

    // Heard only when it is an impact: strong, rising, and not on the heels of the last knock
    if (impulse < quietestKnock || impulse < 1.5f * before) return;
    if (sinceKnock < minGap) return;
    sinceKnock = 0;

    float strength =
        std::clamp((impulse - quietestKnock) / (loudestKnock - quietestKnock), 0.0f, 1.0f);
    GameObject* other = strongest->other.get();
    bool felt = other && other->name() == feltName;
    SoundEffects::Play(felt ? SoundEffects::Sound::KnockFelt : SoundEffects::Sound::KnockWall,
                       0.25f + 0.75f * strength);
}
