// The one table of how much the game takes from a file, a flag or a player: every reader checks
// against it before it allocates or builds anything, so no file can make the game slow or huge.
#pragma once

#include <cstddef>

struct Bounds {
    // Players of one match. One player may play alone.
    static constexpr int MIN_PLAYERS = 1;
    static constexpr int MAX_PLAYERS = 12;
    // A name, in code points as typed: fits a token's label and a message line.
    static constexpr size_t MAX_NAME_CHARS = 16;
    // A photo's side in pixels, read from the PNG header before anything is decoded.
    static constexpr int MAX_PHOTO_SIDE = 1024;
    // Nested elements of an XML file (dictionary, board); real files use three.
    static constexpr int MAX_XML_DEPTH = 64;
    // Fields of a board's track; far more than fit on the table.
    static constexpr int MAX_FIELDS = 1000;
    // A task's text, a board's own or the group's, in code points.
    static constexpr size_t MAX_TASK_CHARS = 200;
    // Length of a board or scene name in bytes.
    static constexpr size_t MAX_MAP_NAME_BYTES = 256;
};
