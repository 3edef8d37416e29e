// A single-line text entry: UTF-8, caret, whole code points deleted, a character limit and
// a placeholder. While focused it asks the platform for text input (so a touch device shows
// its keyboard) and edits with Backspace, Delete, Left, Right, Home and End.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <string_view>

class Graphic;
class Image;
class Text;

class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler {
  public:
    Ref<Text> textComponent;  // shows the text
    Ref<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;   // code points; 0 = no limit
    Color caretColor{0.1f, 0.1f, 0.15f, 1};
    float caretBlinkRate = 0.85f; // blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit; // focus lost or Return pressed
    UiEvent<const std::string&> onSubmit;  // Return pressed while typing, after onEndEdit

    const std::string& text() const { return value; }
    // Sanitized and cut to the limit; notifies when the text changes. The caret goes to the end.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Caret as a byte offset into text(), always on a code point boundary.
    size_t caretPosition() const { return caret; }
    void SetCaretPosition(size_t byteOffset);

    // Editing steps, as the keys and typed text call them.
    void Insert(std::string_view utf8);
    void Backspace();
    void Delete();
    void MoveLeft();
    void MoveRight();
    void MoveHome() { SetCaretPosition(0); }
    void MoveEnd() { SetCaretPosition(value.size()); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Changed(bool notify);
    void RefreshShown();
    void PlaceCaret();
    std::string value;
    size_t caret = 0;
    bool focused = false;
    int activatedFrame = -1;
    double blinkStart = 0; // game time the caret's blink began
    Ref<Image> caretImage;
};
