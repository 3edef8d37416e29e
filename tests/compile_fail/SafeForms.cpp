// Must compile: the forms the engine's traps leave open, so that the other cases fail for their
// own reason and not for a wrong include path or flag.
#include "platform/core/Component.h"

#include <string>

class Base : public Component {
  protected:
    void Update() override { ++frames; }
    int frames = 0;
};

class Derived final : public Base {
  public:
    FrameTask Wait(const std::string& name)
    {
        const std::string* shown = &name;
        co_await WaitWhile([this] { return frames < 3; });
        co_await WaitUntil([shown, &name] { return *shown == name; });
    }

  private:
    void Update() override { Base::Update(); }
    void FixedUpdate() override {}
};
