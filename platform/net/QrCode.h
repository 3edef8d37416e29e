// The square of modules of a QR code for a short text (an address), from libqrencode.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

struct QrCode {
    int size = 0;              // modules across, without the quiet zone
    std::vector<bool> modules; // size * size, row by row from the top; true is dark

    bool Dark(int x, int y) const { return modules[static_cast<size_t>(y * size + x)]; }
    // Medium error correction: a phone held at an angle to a TV still reads it. None for text
    // that does not fit a QR code.
    static std::optional<QrCode> Encode(std::string_view text);
};
