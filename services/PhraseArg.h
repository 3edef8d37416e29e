// A value a phrase shows in place of its {name}; a number also picks the phrase's plural form.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <vector>

struct PhraseArg {
    PhraseArg(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}
    PhraseArg(std::string name, const char* text) : name(std::move(name)), text(text) {}
    template <std::integral Number>
    PhraseArg(std::string name, Number number)
        : name(std::move(name)), text(std::to_string(number)),
          number(static_cast<long long>(number))
    {
    }

    std::string name;
    std::string text;
    std::optional<long long> number;
};

using PhraseArgs = std::vector<PhraseArg>;
