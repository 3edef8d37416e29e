// Must not compile: an Update that calls the base one, which would drop the component from the
// per-frame list after its first frame.
#include "platform/core/Component.h"

class Counter : public Component {
    void Update() override
    {
        ++frames;
        Component::Update();
    }
    int frames = 0;
};
