// One field of the board's track: numbers itself from its object's name, shows its number or
// task phrase, and says what the rules need of it and what its message to a lander reads. The
// board links the fields in its own order; the match decides what a landing does.
#pragma once

#include "match/FieldKind.h"
#include "match/MatchState.h"
#include "platform/core/Ref.h"
#include "services/PhraseArg.h"
#include "services/Translatable.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class Text;

class Field : public Translatable {
  public:
    static constexpr const char* START_FIELD_TAG = "StartField";
    static constexpr const char* DONE_KEY = "Done";
    static constexpr const char* LETS_GO_KEY = "LetsGo";
    // A phrase's short title for the tile is the phrase of its key + "Title", where the
    // dictionary has one.
    static constexpr const char* TITLE_SUFFIX = "Title";
    // The own text shown in a language the field has none in.
    static constexpr const char* FALLBACK_TEXT_CODE = "en";

    int number = 0;                     // 0 for the start field, then 1, 2, ... along the track
    FieldKind kind = FieldKind::Number; // from the board file
    Ref<Field> nextField;               // the last field's is the field itself
    Ref<Field> previousField;           // the start field's is the field itself
    Ref<Text> fieldText; // the tile's label; the first text on the object or below it by default
    std::string translationPhrase; // dictionary key of the label's text; "" for none
    // The field's own texts by language code ("en"), from its board file; when there are any
    // they take the place of the phrase (English, then the first, where a language has none).
    std::map<std::string, std::string> texts;
    // Short titles of the own texts, by language code.
    std::map<std::string, std::string> titles;
    // A task of the group's own drawn for this match; when set it takes the place of both.
    std::string houseTask;
    int seconds = 0; // a task's clock; 0: none

    // Side of the square, in the field's local units around its origin, where resting tokens
    // are laid out.
    static inline float size = 200;

    // Numbering and label; runs once before the first frame. A field left unlinked by the board
    // links to itself at either end.
    virtual void Initialize();
    // Shows the title of the house task, the own text or the phrase in the label (again when
    // the language changes).
    void SetText() override;
    // The whole task in the current language, as the message shows it ("" for a number field).
    std::string TaskText() const;
    // What the tile shows of it: the own text's or the phrase's short title, else the task
    // itself (a label too small for it ends it in "…").
    std::string TitleText() const;
    // What the rules need of the field: its kind and its own numbers.
    virtual TrackField Rules() const;
    // The message to a lander, in the current language: the task or what the field does; for a
    // field that sends on, offer tells whether it will (a swap with nobody ahead will not).
    virtual std::string LandedText(bool offer) const;
    // Links the fields in this order: each one's next is the following one, the ends their own.
    static void Link(const std::vector<Field*>& track);

    // "Field (" + n + ")": the name of the track's n-th field.
    static std::string NameOf(int n);
    // The number in a field object's name: the text after the first "(" up to the first ")",
    // read as a whole number; 0 when there is none.
    static int NumberFromName(std::string_view name);
    // The text reads as a whole 32-bit number (sign and surrounding blanks allowed).
    static bool IsNumber(std::string_view text);
    static bool ParseNumber(std::string_view text, int& value);

    // Fields number and link themselves before the match controller counts them.
    int ExecutionOrder() const override { return -200; }

  protected:
    void Start() override { Initialize(); }
    // What fills the phrase's placeholders: how far or where the field sends a token.
    virtual PhraseArgs TextArgs() const { return {}; }
    // The language of the own texts shown now: the current one, else English, else the first.
    std::string OwnTextLanguage() const;
    // The field object's text now, or "" without a label.
    std::string LabelText() const;
    // What a landing token's message says: the whole task, or the label of a field without one.
    std::string MessageText() const;
};
