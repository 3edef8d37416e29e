/*
 * Reads the XML dictionary into a table of languages, each with its plural rules and phrases, then
 * finds languages and composes their texts. Parse fails only on unreadable XML or a missing root;
 * mistakes in the content are collected in problems while loading goes on. The comparison with the
 * fallback language runs last, because it needs the whole table. Composing picks a plural form by
 * a number among the arguments, then fills in the placeholders.
 */
#include "services/Dictionary.h"

#include <algorithm>
#include <cctype>

namespace {
// ReadLanguage stores the rules in this order and Category takes the first that matches, so a new
// order could change the form chosen where two rules overlap.
const char* const CATEGORIES[] = {"zero", "one", "two", "few", "many", "other"};
constexpr const char* PLURAL_PREFIX = "plural-";

bool IsCategory(std::string_view name)
{
    return std::find(std::begin(CATEGORIES), std::end(CATEGORIES), name) != std::end(CATEGORIES);
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes of UTF-8 letters can be where char is signed.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// All text inside an element, markup removed (entities are decoded by the parser).
std::string TextContent(const XmlNode& node)
{
    std::string text = node.text();
    for (const XmlNode& child : node.children())
        text += TextContent(child);
    return text;
}

std::string Join(const std::set<std::string>& names)
{
    if (names.empty()) return "none";
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "{" : ", {") + n + "}";
    return out;
}

// The union over all forms, so a "one" form may spell its number out as long as another form has
// the placeholder.
std::set<std::string> PlaceholdersOf(const PhraseForms& phrase)
{
    std::set<std::string> all;
    for (const auto& [category, text] : phrase.forms)
        all.merge(Dictionary::Placeholders(text));
    return all;
}
} // namespace

// Tries the asked category, then "other", then the first form there is. The result refers into the
// phrase, or to the static empty string when it has no forms, so it must not outlive the phrase.
const std::string& PhraseForms::Form(std::string_view category) const
{
    static const std::string NONE;
    if (forms.empty()) return NONE;
    for (const auto& [c, text] : forms)
        if (c == category) return text;
    for (const auto& [c, text] : forms)
        if (c == "other") return text;
    return forms.front().second;
}

std::string DictionaryLanguage::Category(long long number) const
{
    for (const auto& [category, rule] : plurals)
        if (rule.Matches(number)) return category;
    return "other";
}

// "other" has no rule of its own, as ReadLanguage refuses one, so adding it here lists it exactly
// once, even for a language without plural rules.
std::vector<std::string> DictionaryLanguage::Categories() const
{
    std::vector<std::string> out;
    for (const auto& [category, rule] : plurals)
        out.push_back(category);
    out.push_back("other");
    return out;
}

bool Dictionary::Parse(std::string_view xml, std::string* error)
{
    // Cleared before reading: a failed parse leaves an empty table, not the earlier one, and
    // pointers that Find gave out before are no longer valid.
    table.clear();
    problems.clear();
    XmlDocument doc;
    XmlDocument::Error parseError;
    if (!doc.Parse(xml, &parseError) || !doc.root()) {
        if (error)
            *error = parseError.message + " at offset " + std::to_string(parseError.offset) +
                     " (line " + std::to_string(parseError.line) + ")";
        return false;
    }
    for (const XmlNode& element : doc.root()->children())
        ReadLanguage(element);
    CheckAgainstFallback();
    return true;
}

void Dictionary::ReadLanguage(const XmlNode& element)
{
    // Find also compares codes, so an element named like an earlier language's code counts as a
    // repeat too.
    if (Find(element.name())) {
        problems.push_back("line " + std::to_string(element.line()) + ": the language " +
                           element.name() + " is there twice; the first one counts");
        return;
    }
    DictionaryLanguage language;
    language.name = element.name();
    language.code = element.attribute("code");
    language.native = element.attribute("native");
    language.colour = element.attribute("colour");
    language.font = element.attribute("font");
    language.line = element.line();
    const std::string where = "the dictionary's " + language.name;
    if (language.code.empty()) problems.push_back(where + " has no code=\"...\" (e.g. \"pl\")");
    if (language.native.empty())
        problems.push_back(where + " has no native=\"...\" (its own name for itself)");
    if (language.font.find_first_of("/\\") != std::string::npos || language.font == "..")
        problems.push_back(where + ": font names a file of the fonts folder, not a path");
    // plural-one="...", plural-few="...": CLDR rules, tried in CLDR's order of categories.
    for (const char* category : CATEGORIES) {
        const std::string attr = std::string(PLURAL_PREFIX) + category;
        if (!element.hasAttribute(attr)) continue;
        if (std::string_view(category) == "other") {
            problems.push_back(where + ": plural-other needs no rule (it is what is left)");
            continue;
        }
        // A rule that can't be read stays out of plurals. Its category is then missing from
        // Categories, and phrases that give a form for it are reported further down as well.
        std::string why;
        if (auto rule = PluralRule::Parse(element.attribute(attr), &why))
            language.plurals.emplace_back(category, std::move(*rule));
        else
            problems.push_back(where + ": the rule " + attr + " can't be read: " + why);
    }
    // The loop above asks only for known categories and would pass over a misspelt one. The 7 is
    // the length of "plural-": "plural-fwe" leaves "fwe", which is reported.
    for (const auto& [attr, value] : element.attributes())
        if (attr.starts_with(PLURAL_PREFIX) && !IsCategory(attr.substr(7)))
            problems.push_back(where + ": " + attr + " is no plural category (zero, one, two, " +
                               "few, many)");

    // Must come after the rules are read: this list decides both which forms a phrase may have and
    // which it must have.
    const std::vector<std::string> categories = language.Categories();
    for (const XmlNode& node : element.children()) {
        const std::string key = node.attribute("name");
        const std::string at = "line " + std::to_string(node.line()) + ": ";
        if (key.empty()) {
            problems.push_back(at + where + " has a phrase without a name");
            continue;
        }
        PhraseForms phrase;
        phrase.line = node.line();
        // One child named like a category makes the phrase plural. Other children, such as markup
        // for bold, leave it a single text whose tags are dropped.
        bool hasForms = std::any_of(node.children().begin(), node.children().end(),
                                    [](const XmlNode& c) { return IsCategory(c.name()); });
        if (hasForms) {
            phrase.pluralBy = node.attribute("plural", DEFAULT_PLURAL_BY);
            for (const XmlNode& form : node.children()) {
                if (!IsCategory(form.name()))
                    problems.push_back(at + where + " " + key + ": <" + form.name() +
                                       "> is no plural form");
                else if (std::find(categories.begin(), categories.end(), form.name()) ==
                         categories.end())
                    problems.push_back(at + where + " " + key + ": <" + form.name() +
                                       "> is a form this language has no rule for");
                else
                    phrase.forms.emplace_back(form.name(), TextContent(form));
            }
            // A missing form is only reported; the phrase is kept, and Form falls back for it when
            // the text is composed.
            for (const std::string& category : categories)
                if (std::none_of(phrase.forms.begin(), phrase.forms.end(),
                                 [&](const auto& f) { return f.first == category; }))
                    problems.push_back(at + where + " " + key + " lacks its <" + category +
                                       "> form");
        } else {
            phrase.forms.emplace_back("other", TextContent(node));
        }
        // Doubled braces rule out plain as well, since Compose still has to turn them into single
        // ones.
        phrase.plain = phrase.pluralBy.empty() && phrase.forms.size() == 1 &&
                       phrase.forms[0].second.find_first_of("{}") == std::string::npos;
        // emplace leaves an existing phrase as it is. Skipping the rest of the loop keeps the
        // repeated name out of keys, so each name stands there once, in the order of the
        // dictionary.
        if (!language.phrases.emplace(key, std::move(phrase)).second) {
            problems.push_back(at + where + " repeats the phrase " + key +
                               "; the first one counts");
            continue;
        }
        language.keys.push_back(key);
    }
    table.push_back(std::move(language));
}

void Dictionary::CheckAgainstFallback()
{
    const DictionaryLanguage* english = fallback();
    if (!english) {
        problems.push_back(std::string("the dictionary has no ") + FALLBACK_LANGUAGE +
                           ": a missing phrase has nothing to fall back on");
        return;
    }
    for (const DictionaryLanguage& language : table) {
        if (&language == english) continue;
        const std::string where = "the dictionary's " + language.name;
        for (const std::string& key : english->keys) {
            auto it = language.phrases.find(key);
            if (it == language.phrases.end()) {
                problems.push_back(where + " has no phrase " + key + ": English is shown");
                continue;
            }
            const PhraseForms& theirs = it->second;
            // Can't throw: a name enters keys only after its phrase went into phrases.
            const PhraseForms& ours = english->phrases.at(key);
            auto expected = PlaceholdersOf(ours), found = PlaceholdersOf(theirs);
            // Sets are compared, so a translation may reorder or repeat placeholders freely.
            if (expected != found)
                problems.push_back("line " + std::to_string(theirs.line) + ": " + where + " " +
                                   key + " has the placeholders " + Join(found) + ", English " +
                                   Join(expected));
            if (ours.pluralBy != theirs.pluralBy)
                problems.push_back(
                    "line " + std::to_string(theirs.line) + ": " + where + " " + key +
                    (ours.pluralBy.empty() ? " has plural forms where English has one text"
                                           : " needs plural forms by {" + ours.pluralBy + "}"));
        }
        for (const std::string& key : language.keys)
            if (!english->phrases.count(key))
                problems.push_back(where + " has a phrase English lacks: " + key);
    }
}

// Whole names and codes are tried over the full table before any shortening, so a language with a
// regional code of its own wins over the general one. Otherwise "pl_PL.UTF-8" is lowered and cut
// at the first separator to "pl". The pointer is into the table and lasts until the next Parse.
const DictionaryLanguage* Dictionary::Find(std::string_view nameOrCode) const
{
    const std::string wanted = Lower(nameOrCode);
    // Without this, an empty request would match a language that has no code.
    if (wanted.empty()) return nullptr;
    for (const DictionaryLanguage& language : table)
        if (Lower(language.name) == wanted || Lower(language.code) == wanted) return &language;
    // A locale: the code before its region, encoding or variant.
    const std::string code = wanted.substr(0, wanted.find_first_of("_-.@"));
    for (const DictionaryLanguage& language : table)
        if (!language.code.empty() && Lower(language.code) == code) return &language;
    return nullptr;
}

std::set<std::string> Dictionary::Placeholders(std::string_view text)
{
    std::set<std::string> names;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '{') continue;
        // A doubled brace stands for a literal one, so "{name} {{x}}" yields only "name".
        if (at + 1 < text.size() && text[at + 1] == '{') {
            ++at;
            continue;
        }
        size_t end = text.find('}', at);
        // No closing brace is left in the text, so no later placeholder could be complete either.
        if (end == std::string_view::npos) break;
        names.emplace(text.substr(at + 1, end - at - 1));
        at = end;
    }
    return names;
}

std::string Dictionary::Compose(const PhraseForms& phrase, const DictionaryLanguage& language,
                                const PhraseArgs& args)
{
    if (phrase.plain) return phrase.forms[0].second; // most phrases
    // Stays "other" when the phrase has no plural forms or the argument it counts by is missing or
    // carries no number.
    std::string category = "other";
    if (!phrase.pluralBy.empty())
        for (const PhraseArg& arg : args)
            if (arg.name == phrase.pluralBy && arg.number)
                category = language.Category(*arg.number);
    const std::string& text = phrase.Form(category);
    if (text.find_first_of("{}") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        // Checked before placeholders, or "{{" would open one. "{{x}} {name}" with the name Ann
        // becomes "{x} Ann".
        if ((c == '{' || c == '}') && at + 1 < text.size() && text[at + 1] == c) {
            out += c;
            ++at;
            continue;
        }
        size_t end = c == '{' ? text.find('}', at) : std::string::npos;
        // An ordinary character, a lone closing brace or an opening one that is never closed is
        // copied as it stands.
        if (end == std::string::npos) {
            out += c;
            continue;
        }
        std::string_view name(text.data() + at + 1, end - at - 1);
        auto arg = std::find_if(args.begin(), args.end(),
                                [name](const PhraseArg& a) { return a.name == name; });
        if (arg == args.end()) {
            // An unknown placeholder stays visible with its braces.
            out.append(text, at, end - at + 1);
        } else {
            out += arg->text;
        }
        // Goes on after the closing brace in the phrase's own text, so braces inside an argument,
        // such as a player's name, are never read as placeholders.
        at = end;
    }
    return out;
}
