// A component that shows a dictionary phrase, so a language switch can refresh it without the
// dictionary knowing what kind of label it is.
#pragma once

#include "platform/core/Component.h"

class Translatable : public Component {
  public:
    // Reads the phrase again in the current language.
    virtual void SetText() = 0;
};
