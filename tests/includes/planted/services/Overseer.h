// clang-format off
#pragma once
#include "platform/core/Component.h"
// Declares a final component with static calls, a nested writer and a free function.
class SavedMatch;
namespace Saves {
void Write();
}
class Overseer final : public Component {
  public:
    static void Save();
    static int Count();
    struct Writer {
        bool Flush();
    };
};
