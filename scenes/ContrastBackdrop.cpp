/*
 * Compares the label's current colour with both backdrop colours at each late update and takes the
 * stronger contrast, dark on a tie.
 */
#include "scenes/ContrastBackdrop.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ContrastBackdrop::LateUpdate()
{
    Text* text = label.get();
    Image* back = backdrop.get();
    if (!text || !back) return;
    back->color =
        Color::Contrast(text->color, dark) >= Color::Contrast(text->color, light) ? dark : light;
}
