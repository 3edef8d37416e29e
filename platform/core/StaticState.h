// State that lives in statics but belongs to one run of the engine: each file that keeps some
// registers how to bring it back to a fresh program's values, and every engine does that as it
// starts, so no test and no second engine inherits what an earlier one left behind.
//
//   namespace { const StaticState::Registration resetTaps{[] { taps = 0; }}; }
#pragma once

class StaticState {
  public:
    using Reset = void (*)();

    // Made at static initialisation, once per piece of state.
    struct Registration {
        explicit Registration(Reset reset);
    };

    // Runs every registered reset, in registration order.
    static void ResetAll();
};
