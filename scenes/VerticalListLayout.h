// Stacks the switched-on children of a scroll list's content from the top, each as wide as
// the list and as tall as its own rectangle, and grows the content to hold them all.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class VerticalListLayout : public Component {
  public:
    float spacing = 16; // canvas units between rows
    float paddingTop = 16;
    float paddingBottom = 16;
    float paddingSide = 16;
    Ref<GameObject> emptyHint; // shown while the list has no rows; may be empty

    // Places the rows now (done every frame before drawing).
    void Arrange();
    int rowCount() const { return lastCount; }

  protected:
    void Update() override { Arrange(); }

  private:
    int lastCount = 0;
    Ref<GameObject> lastRow; // the bottom row as last arranged
};
