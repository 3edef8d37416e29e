/*
 * Gathers the services a scene's builder needs, taking a serving instance before the app object's
 * own component.
 */
#include "services/AppContext.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"
#include "services/Lang.h"
#include "services/Overseer.h"
#include "services/SoundEffects.h"

namespace {
template <typename T> T* Serving(const Ref<T>& serving, GameObject& app)
{
    // Null when nothing serves yet and app has no such component; that null goes into the context
    // unchecked.
    return serving ? serving.get() : app.GetComponent<T>();
}
} // namespace

GameContext AppContext::Of(GameObject& app)
{
    GameContext context;
    context.overseer = Serving(Overseer::instance, app);
    context.lang = Serving(Lang::instance, app);
    context.audio = Serving(AudioManager::instance, app);
    context.sounds = Serving(SoundEffects::instance, app);
    context.random = &Engine::Get().random();
    return context;
}
