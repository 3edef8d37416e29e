// A field that sends the token that lands on it to the field numbered moveTo, once the player
// has read its message and pressed the button.
#pragma once

#include "match/Field.h"

class MoveToField final : public Field {
  public:
    int moveTo = 0; // number of the field the token is sent to

    void Activate(Player& player) override;

  protected:
    PhraseArgs TextArgs() const override { return {{"field", moveTo}}; }

  private:
    void Move() override;
};
