// Puts one dictionary phrase into the text label on the same object, in the current language.
#pragma once

#include "services/Translatable.h"

#include <string>

class TranslatedText final : public Translatable {
  public:
    std::string phraseName; // key of the phrase the label shows

    TranslatedText() = default;
    explicit TranslatedText(std::string phrase) : phraseName(std::move(phrase)) {}

    // Reads the phrase again: at creation, whenever the object is switched on, and when the
    // language changes.
    void SetText() override;

  private:
    void Awake() override { SetText(); }
    void OnEnable() override { SetText(); }
};
