// The dictionary's own rules: CLDR plural rules as the file writes them, placeholders filled,
// and every way a language can fall out of step with English named in one line.
#include "services/Dictionary.h"
#include "services/PluralRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each rule is parsed once and then tried on counts it must accept and counts it must refuse. The
// counts are whole numbers, so the v = 0 parts hold throughout and the other conditions decide.
TEST(PluralRule, ReadsTheRulesOfCldr)
{
    struct Case {
        const char* rule;
        std::vector<long long> in, out;
    };
    // -1 matches i = 1 because the sign is dropped. In the second rule 22 passes (22 % 10 = 2, 22
    // % 100 = 22), while 112 ends in 2 but fails since 112 % 100 = 12. In the fourth, "and" binds
    // tighter than "or": 11 gets in by its last part alone. The @integer samples after a rule are
    // not part of the condition.
    const Case cases[] = {
        {"i = 1 and v = 0", {1, -1}, {0, 2, 11, 21}},
        {"v = 0 and i % 10 = 2..4 and i % 100 != 12..14", {2, 3, 4, 22, 104}, {1, 5, 12, 14, 112}},
        {"v = 0 and i % 10 = 1 and i % 100 != 11", {1, 21, 101}, {11, 111, 2}},
        {"v = 0 and i % 10 = 0 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 11..14",
         {0, 5, 9, 11, 14, 25, 100},
         {1, 2, 21, 22}},
        {"n = 0,1 @integer 0, 1", {0, 1}, {2}},
        {"n % 100 = 3..10,103", {3, 10, 103, 203}, {2, 11, 102}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto rule = PluralRule::Parse(c.rule, &error);
        // An assert, not an expect, because the loops below dereference the rule.
        ASSERT_TRUE(rule) << c.rule << ": " << error;
        for (long long n : c.in)
            EXPECT_TRUE(rule->Matches(n)) << c.rule << " " << n;
        for (long long n : c.out)
            EXPECT_FALSE(rule->Matches(n)) << c.rule << " " << n;
    }
}

TEST(PluralRule, SaysWhereARuleGoesWrong)
{
    // In order: nothing at all, no value, an unknown operand, a modulus of zero, a range running
    // backwards, a foreign joining word, no relation, and a joining word with nothing before it.
    const char* broken[] = {"",    "i =",      "x = 1", "i % 0 = 1", "i = 4..2", "i = 1 und v = 0",
                            "i 1", "and i = 1"};
    for (const char* text : broken) {
        // Declared inside the loop so that a message left by an earlier rule can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(PluralRule::Parse(text, &error)) << text;
        EXPECT_NE(error.find("at character"), std::string::npos) << text << ": " << error;
    }
}

TEST(Dictionary, ComposeFillsPlaceholdersAndKeepsBraces)
{
    Dictionary d;
    // In A the doubled braces come out as a literal {name}, and only the single pair is filled. In
    // B, plural="n" names the value that picks the form.
    ASSERT_TRUE(d.Parse(R"(<d><English code="en" native="English" plural-one="i = 1 and v = 0">
        <p name="A">{{name}} is {name}</p>
        <p name="B" plural="n"><one>{n} egg for {who}</one><other>{n} eggs for {who}</other></p>
      </English></d>)"));
    // The message is evaluated only when the check fails, so the list has a first line to index by
    // then.
    ASSERT_TRUE(d.Check().empty()) << d.Check()[0];
    const DictionaryLanguage& en = *d.Find("en");
    EXPECT_EQ(Dictionary::Compose(en.phrases.at("A"), en, {{"name", "Ann"}}), "{name} is Ann");
    EXPECT_EQ(Dictionary::Compose(en.phrases.at("B"), en, {{"n", 1}, {"who", "Bo"}}),
              "1 egg for Bo");
    // 3 fits no rule the language gives, so the other form is taken.
    EXPECT_EQ(Dictionary::Compose(en.phrases.at("B"), en, {{"n", 3}, {"who", "Bo"}}),
              "3 eggs for Bo");
    // No number: the other form, its placeholder as written.
    EXPECT_EQ(Dictionary::Compose(en.phrases.at("B"), en, {}), "{n} eggs for {who}");
}

TEST(Dictionary, FindsALanguageByNameCodeOrLocale)
{
    Dictionary d;
    ASSERT_TRUE(d.Parse(
        R"(<d><English code="en" native="English"/><Polish code="pl" native="Polski"/></d>)"));
    // Case doesn't matter, and a region or encoding after the code is ignored. The pointer must be
    // the second language's own entry, in file order.
    for (const char* name : {"Polish", "polish", "pl", "PL", "pl_PL.UTF-8", "pl-PL"})
        EXPECT_EQ(d.Find(name), &d.languages()[1]) << name;
    // A code has to match whole: "p" is too short for pl, and "plx" too long.
    for (const char* name : {"", "German", "p", "plx"})
        EXPECT_EQ(d.Find(name), nullptr) << name;
}

TEST(Dictionary, EachBrokenRuleIsOneLine)
{
    // The yardstick for each case: one plain phrase with a placeholder and one with plural forms.
    const std::string english =
        R"(<English code="en" native="English" plural-one="i = 1 and v = 0"><p name="Hi">Hi {name}</p><p name="Eggs"><one>{count} egg</one><other>{count} eggs</other></p></English>)";
    struct Case {
        const char* what;
        std::string other; // the second language
        const char* line;  // a part of the one problem line
    };
    // Each Polish entry strays from English in a single way, so a second line would mean that one
    // mistake is reported twice. The unreadable rule's case leaves out <one> as well, and that
    // must not add a line of its own.
    const Case cases[] = {
        {"a phrase missing",
         R"(<Polish code="pl" native="Polski" plural-one="i = 1"><p name="Eggs"><one>{count} jajko</one><other>{count} jajka</other></p></Polish>)",
         "Polish has no phrase Hi: English is shown"},
        {"a phrase English lacks",
         R"(<Polish code="pl" native="Polski" plural-one="i = 1"><p name="Hi">Cześć {name}</p><p name="Eggs"><one>{count} jajko</one><other>{count} jajka</other></p><p name="Extra">x</p></Polish>)",
         "a phrase English lacks: Extra"},
        {"other placeholders",
         R"(<Polish code="pl" native="Polski" plural-one="i = 1"><p name="Hi">Cześć {imię}</p><p name="Eggs"><one>{count} jajko</one><other>{count} jajka</other></p></Polish>)",
         "Hi has the placeholders {imię}, English {name}"},
        {"a plural form missing",
         R"(<Polish code="pl" native="Polski" plural-one="i = 1" plural-few="i = 2..4"><p name="Hi">Cześć {name}</p><p name="Eggs"><one>{count} jajko</one><other>{count} jajek</other></p></Polish>)",
         "Eggs lacks its <few> form"},
        {"no plural forms",
         R"(<Polish code="pl" native="Polski"><p name="Hi">Cześć {name}</p><p name="Eggs">{count} jaj</p></Polish>)",
         "Eggs needs plural forms by {count}"},
        {"a form without a rule",
         R"(<Polish code="pl" native="Polski" plural-one="i = 1"><p name="Hi">Cześć {name}</p><p name="Eggs"><one>{count} jajko</one><many>{count} jaj</many><other>{count} jajka</other></p></Polish>)",
         "<many> is a form this language has no rule for"},
        {"a rule that can't be read",
         R"(<Polish code="pl" native="Polski" plural-one="i == 1"><p name="Hi">Cześć {name}</p><p name="Eggs"><other>{count} jajka</other></p></Polish>)",
         "the rule plural-one can't be read"},
        {"no code",
         R"(<Polish native="Polski" plural-one="i = 1"><p name="Hi">Cześć {name}</p><p name="Eggs"><one>{count} jajko</one><other>{count} jajka</other></p></Polish>)",
         "Polish has no code="},
        {"a key twice",
         R"(<Polish code="pl" native="Polski" plural-one="i = 1"><p name="Hi">Cześć {name}</p><p name="Hi">Hej {name}</p><p name="Eggs"><one>{count} jajko</one><other>{count} jajka</other></p></Polish>)",
         "repeats the phrase Hi"},
    };
    for (const Case& c : cases) {
        Dictionary d;
        // Parsing accepts all these faults, even a repeated key; it is Check that reports them.
        ASSERT_TRUE(d.Parse("<d>" + english + c.other + "</d>")) << c.what;
        // The size is asserted before the first line is read below, and the message guards against
        // an empty list itself.
        ASSERT_EQ(d.Check().size(), 1u)
            << c.what << ": " << (d.Check().empty() ? "" : d.Check()[0]);
        EXPECT_NE(d.Check()[0].find(c.line), std::string::npos) << c.what << ": " << d.Check()[0];
    }
}

} // namespace
