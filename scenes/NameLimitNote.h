// Says so when a name field's letters are used up: typing the last letter a name may have shows
// "A name has at most 16 letters" as a notice, once each time the name reaches the limit.
#pragma once

class InputField;
class Overseer;

class NameLimitNote {
  public:
    static constexpr const char* PHRASE = "NameAtLimit"; // {count}, with plural forms
    static constexpr float SECONDS = 2.5f;

    // The notice shows in overseer's popup.
    static void Watch(InputField& field, Overseer* overseer);
};
