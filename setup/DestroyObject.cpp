#include "setup/DestroyObject.h"

#include "platform/core/Log.h"
#include "setup/GameSettings.h"

void DestroyObject::Start()
{
    removePlayer = obj && obj->CompareTag(GameSettings::PLAYER_ROW_TAG);
}

void DestroyObject::DestroySelected()
{
    GameObject* target = obj.get();
    if (!target || target->isDestroyPending()) {
        Log::Info(gameObject().name() + " doesn't have object to destroy!");
        return;
    }
    // A player's row can still be brought back for a while.
    if (removePlayer && removeRow) {
        removeRow(*target);
        return;
    }
    // Switched off first, so the setup screen's count of rows no longer sees it.
    target->SetActive(false);
    Object::Destroy(target);
}
