// One CLDR plural rule ("v = 0 and i % 10 = 2..4 and i % 100 != 12..14"), read from the
// dictionary, so a language brings its own plural forms without code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PluralRule {
  public:
    // The rule, or nothing with why in error. Samples after '@' are ignored.
    static std::optional<PluralRule> Parse(std::string_view text, std::string* error = nullptr);

    // Whether a whole number falls under the rule (operands n = i = |number|, v = f = t = 0).
    bool Matches(long long number) const;

  private:
    struct Range {
        long long from = 0, to = 0;
    };
    struct Relation {
        char operand = 'n';   // n, i, v, w, f, t, e or c
        long long modulo = 0; // 0: none
        bool equal = true;
        std::vector<Range> ranges;
    };
    // Or of ands.
    std::vector<std::vector<Relation>> conditions;
};
