// A field that sends the token to another field of the track once its message is read.
#pragma once

#include "match/Field.h"

class MoveToField final : public Field {
  public:
    int moveTo = 0; // number of the field the token is sent to

    TrackField Rules() const override { return {kind, moveTo, 0, seconds}; }

  protected:
    PhraseArgs TextArgs() const override { return {{"field", moveTo}}; }
};
