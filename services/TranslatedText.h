// Puts one dictionary phrase into the text label on the same object, in the current language.
#pragma once

#include "services/Translatable.h"

#include "services/PhraseArg.h"

#include <string>

class TranslatedText final : public Translatable {
  public:
    std::string phraseName; // key of the phrase the label shows
    PhraseArgs args;        // what fills its placeholders

    TranslatedText() = default;
    explicit TranslatedText(std::string phrase, PhraseArgs args = {})
        : phraseName(std::move(phrase)), args(std::move(args))
    {
    }

    // Reads the phrase again: at creation, whenever the object is switched on, and when the
    // language changes.
    void SetText() override;

  private:
    void Awake() override { SetText(); }
    void OnEnable() override { SetText(); }
};
