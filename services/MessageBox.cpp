/*
 * Creates a new box from the template for each message and remembers the latest box and its label.
 */
#include "services/MessageBox.h"

#include "platform/ui/Text.h"
#include "services/CanvasOverlay.h"
#include "services/Lang.h"
#include "services/Overseer.h"

void MessageBox::ShowMessage(const std::string& msg)
{
    MakeBox();
    if (messageText) messageText->text = msg;
}

void MessageBox::ShowTranslatedMessage(const std::string& translationPhrase)
{
    ShowMessage(Lang::Phrase(translationPhrase));
}

void MessageBox::MakeBox()
{
    GameObject* box = Instantiate(messageBoxTemplate);
    if (!box) return;
    if (GameObject* canvas = Overseer::mainCanvas.get()) CanvasOverlay::LayOver(*box, *canvas);
    messageBox = box;
    Transform* first = box->transform().GetChild(0);
    // The template's first child has to carry the Text; otherwise the box is made but no message
    // is written.
    messageText = first ? first->gameObject().GetComponent<Text>() : nullptr;
}
