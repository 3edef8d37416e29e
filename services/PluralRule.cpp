/*
 * Turns the text of a plural rule into nested lists and tests whole numbers against them. Parse
 * walks the text once with a Reader: the outer list holds the alternatives joined by "or", each
 * alternative the relations joined by "and", each relation its ranges. Matches then looks for one
 * alternative whose relations all hold. A Reader method that fails has skipped blanks at most, so
 * Parse can try one token after another and report where it stopped.
 */
#include "services/PluralRule.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {
// Reads the rule's words and numbers left to right.
class Reader {
  public:
    explicit Reader(std::string_view text) : text(text) {}

    void SkipBlanks()
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return at >= text.size();
    }
    // The word must not be empty, since its last character is read.
    bool Take(std::string_view word)
    {
        SkipBlanks();
        if (text.substr(at, word.size()) != word) return false;
        // A word ("and") must not run on into letters ("andy").
        size_t end = at + word.size();
        if (std::isalpha(static_cast<unsigned char>(word.back())) && end < text.size() &&
            std::isalpha(static_cast<unsigned char>(text[end])))
            return false;
        at = end;
        return true;
    }
    std::optional<long long> Number()
    {
        SkipBlanks();
        long long value = 0;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        // from_chars stops at the first character that is no digit: in "2..4" it reads 2 and
        // leaves "..4". It accepts a minus sign, so negative values are refused here; a number too
        // large for long long arrives as an error.
        if (ec != std::errc{} || value < 0) return std::nullopt;
        at = static_cast<size_t>(end - text.data());
        return value;
    }
    std::optional<char> Operand()
    {
        SkipBlanks();
        if (at >= text.size()) return std::nullopt;
        char c = text[at];
        if (std::string_view("nivwftec").find(c) == std::string_view::npos) return std::nullopt;
        // An operand is a single letter: the n of "n%10" is taken, while "no" is refused.
        if (at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1])))
            return std::nullopt;
        ++at;
        return c;
    }
    size_t position() const { return at; }

  private:
    std::string_view text;
    size_t at = 0;
};
} // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view text, std::string* error)
{
    auto fail = [&](const std::string& why, size_t where) -> std::optional<PluralRule> {
        // Positions count from 0 and the message from 1: for "n 5" the reader stands at 2 and the
        // error names character 3.
        if (error) *error = why + " at character " + std::to_string(where + 1);
        return std::nullopt;
    };
    text = text.substr(0, text.find('@'));
    PluralRule rule;
    Reader r(text);
    if (r.AtEnd()) return fail("the rule is empty", 0);
    do {
        std::vector<Relation> all;
        do {
            Relation relation;
            auto operand = r.Operand();
            if (!operand) return fail("an operand (n, i, v, ...) was expected", r.position());
            relation.operand = *operand;
            if (r.Take("%")) {
                auto modulo = r.Number();
                // A modulus of 0 is refused because Relation uses 0 for none, so "n % 0" would act
                // as plain n.
                if (!modulo || *modulo == 0) return fail("a modulus was expected", r.position());
                relation.modulo = *modulo;
            }
            if (r.Take("!="))
                relation.equal = false;
            else if (!r.Take("="))
                return fail("'=' or '!=' was expected", r.position());
            do {
                auto from = r.Number();
                if (!from) return fail("a number was expected", r.position());
                // A single number is a range of itself: "1, 3..5" becomes 1..1 and 3..5.
                Range range{*from, *from};
                if (r.Take("..")) {
                    auto to = r.Number();
                    if (!to || *to < *from) return fail("a range's end was expected", r.position());
                    range.to = *to;
                }
                relation.ranges.push_back(range);
            } while (r.Take(","));
            all.push_back(std::move(relation));
        } while (r.Take("and"));
        rule.conditions.push_back(std::move(all));
    } while (r.Take("or"));
    if (!r.AtEnd()) return fail("'and', 'or' or the end was expected", r.position());
    return rule;
}

bool PluralRule::Matches(long long number) const
{
    const long long whole = std::llabs(number);
    auto value = [whole](const Relation& relation) {
        // A whole number has no visible fraction digits: v, w, f, t, e and c are 0.
        long long operand = relation.operand == 'n' || relation.operand == 'i' ? whole : 0;
        return relation.modulo ? operand % relation.modulo : operand;
    };
    for (const auto& all : conditions) {
        bool matched = true;
        for (const Relation& relation : all) {
            long long v = value(relation);
            bool inside = false;
            for (const Range& range : relation.ranges)
                inside = inside || (v >= range.from && v <= range.to);
            // For "i % 100 != 12..14", the number 12 is inside while equal is false, so the
            // relation fails; 22 is outside, so it holds.
            if (inside != relation.equal) {
                matched = false;
                break;
            }
        }
        if (matched) return true;
    }
    return false;
}
