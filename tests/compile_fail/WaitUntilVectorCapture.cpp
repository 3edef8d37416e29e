// Must not compile: a wait condition that owns a vector.
#include "platform/core/Component.h"

#include <vector>

class Waiter : public Component {
  public:
    FrameTask Wait()
    {
        std::vector<int> fields{1, 2, 3};
        co_await WaitUntil([fields] { return fields.size() > 2; });
    }
};
