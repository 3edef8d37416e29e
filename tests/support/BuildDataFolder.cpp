// Test and benchmark programs draw text with the fonts of the build's data folder, as the game
// draws with those of its own.
#include "platform/render/TextRasterizer.h"

namespace {
const bool FONTS_CHOSEN = (TextRasterizer::SetFontsDirectory(OMBRELUNE_BUILD_DATA "/fonts"), true);
}
