// Must not compile: a wait condition that owns a string.
#include "platform/core/Component.h"

#include <string>

class Waiter : public Component {
  public:
    FrameTask Wait()
    {
        std::string name = "Ann";
        co_await WaitWhile([name] { return name.empty(); });
    }
};
