// Keeps a label whose text is put together from phrases (a name and a phrase, a phrase and a
// number) in the current language: a language switch composes it again.
#pragma once

#include "services/Translatable.h"

#include <functional>
#include <string>

class ComposedText final : public Translatable {
  public:
    // Gives the label's text in the current language; empty: the label is left alone.
    std::function<std::string()> compose;

    // The composer on the label's object, added on first use.
    static ComposedText& On(GameObject& label);

    void SetText() override;
};
