// The record of the next match on its way from the setup screen (or the command line) to the
// board: its object survives the scene change, and the board's match controller takes the
// record and destroys the object.
#pragma once

#include "match/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>

class MatchRecord final : public Component {
  public:
    static inline Ref<MatchRecord> instance;

    std::optional<GameData> gameData;

    // Leaves the record for the next board scene: on the waiting slot, or on a new kept-alive
    // object when there is none.
    static MatchRecord* Leave(GameData record);
    // The waiting record, and the slot gone; none when nothing waits.
    static std::optional<GameData> Take();

  private:
    void Awake() override;
    void OnDestroy() override;
};
