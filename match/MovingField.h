// A field that sends the token that lands on it fieldsToMove fields forward or back, once the
// player has read its message and pressed the button.
#pragma once

#include "match/Field.h"

class MovingField final : public Field {
  public:
    int fieldsToMove = 0; // made non-negative before the first frame
    bool forward = true;

    void Activate(Player& player) override;

  protected:
    void Start() override;
    PhraseArgs TextArgs() const override { return {{"count", fieldsToMove}}; }

  private:
    void Move() override;
};
