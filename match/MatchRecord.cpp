/*
 * Holds at most one waiting record: Leave overwrites what an existing slot still carries, and Take
 * moves the record out and ends the slot.
 */
#include "match/MatchRecord.h"

#include "platform/core/GameObject.h"

void MatchRecord::Awake()
{
    Object::DontDestroyOnLoad(&gameObject());
    instance = this;
}

void MatchRecord::OnDestroy()
{
    if (instance.get() == this) instance.Reset();
}

MatchRecord* MatchRecord::Leave(GameData record)
{
    MatchRecord* slot = instance.get();
    if (!slot) slot = GameObject::Create("MatchRecord")->AddComponent<MatchRecord>();
    slot->gameData = std::move(record);
    return slot;
}

std::optional<GameData> MatchRecord::Take()
{
    MatchRecord* slot = instance.get();
    if (!slot) return std::nullopt;
    std::optional<GameData> record = std::move(slot->gameData);
    // Cleared here so that the next Leave makes a new slot instead of filling the one being
    // destroyed.
    instance.Reset();
    Object::Destroy(&slot->gameObject());
    return record;
}
