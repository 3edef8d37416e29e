// A remove control's helper on its own: a player row goes to the removal the screen handed in
// (which may keep it for an undo); anything else, or a row without one, is taken out at once.
#include "setup/DestroyObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "setup/GameSettings.h"

#include <gtest/gtest.h>

namespace {

struct RemovalCase {
    const char* what;
    bool playerRow;
    bool screenRemoval; // the screen handed in its removal
    bool handedToScreen;
};

TEST(DestroyObject, ARowGoesToTheScreensRemovalAndAnythingElseIsDestroyed)
{
    const RemovalCase cases[] = {
        {"a row, with the screen's removal", true, true, true},
        {"a row, without one", true, false, false},
        {"something else, with the screen's removal", false, true, false},
    };
    for (const RemovalCase& c : cases) {
        Log::SetEcho(false);
        Engine engine;
        GameObject* target = GameObject::Create("Target");
        if (c.playerRow) target->SetTag(GameSettings::PLAYER_ROW_TAG);
        auto* remover = GameObject::Create("Remove")->AddComponent<DestroyObject>();
        remover->obj = target;
        GameObject* handed = nullptr;
        if (c.screenRemoval) remover->removeRow = [&handed](GameObject& row) { handed = &row; };
        engine.RunFrame(); // its first frame: it learns what it removes

        remover->DestroySelected();
        EXPECT_EQ(handed, c.handedToScreen ? target : nullptr) << c.what;
        // The screen's removal decides what becomes of the row; otherwise it is gone.
        EXPECT_EQ(target->activeSelf(), c.handedToScreen) << c.what;
        engine.RunFrame();
        EXPECT_EQ(GameObject::Find("Target") != nullptr, c.handedToScreen) << c.what;
    }
}

} // namespace
