// Makes a fresh message box from a template under the main canvas and writes a text or a
// dictionary phrase into it; buttons set up in a scene call it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class MessageBox final : public Component {
  public:
    Prefab messageBoxTemplate;
    Ref<GameObject> messageBox; // the box made last
    Ref<Text> messageText;      // the label on the last box's first child

    void ShowMessage(const std::string& msg);
    void ShowTranslatedMessage(const std::string& translationPhrase);

  private:
    void MakeBox();
};
