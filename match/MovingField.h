// A field that sends the token some fields forward or back once its message is read.
#pragma once

#include "match/Field.h"

class MovingField final : public Field {
  public:
    int fieldsToMove = 0; // made non-negative before the first frame
    bool forward = true;

    TrackField Rules() const override;

  protected:
    void Start() override;
    PhraseArgs TextArgs() const override { return {{"count", fieldsToMove}}; }
};
