// A board file with as many fields as a board may have, for the benchmarks of board size: the
// track winds to and fro across the table in rows, plain fields with the finish at its end.
#pragma once

#include "platform/core/Bounds.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

constexpr const char* BIG_BOARD_NAME = "Big";

// Writes <dataDir>/boards/big.xml, where the game finds the boards a player brought in.
inline void WriteBigBoard(const std::filesystem::path& dataDir, int fields = Bounds::MAX_FIELDS)
{
    // Rows across the table (240 x 132 world units), as wide as they are apart.
    const int places = fields + 1;
    const int columns = static_cast<int>(std::ceil(std::sqrt(places * 240.0 / 132.0)));
    const int rows = (places + columns - 1) / columns;
    const double dx = 228.0 / (columns - 1), dy = 120.0 / std::max(1, rows - 1);
    auto place = [&](int i) {
        int row = i / columns, column = i % columns;
        if (row % 2 == 1) column = columns - 1 - column;
        return std::pair{-114 + column * dx, -60 + row * dy};
    };
    std::filesystem::create_directories(dataDir / "boards");
    std::ofstream out(dataDir / "boards/big.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<board name=\"" << BIG_BOARD_NAME
        << "\" table=\"#6FA8C8\" room=\"#14233A\" tiles=\"#FF6B6B #FFD93D #6BCB77 #4D96FF\">\n";
    auto [sx, sy] = place(0);
    out << "  <start x=\"" << sx << "\" y=\"" << sy << "\" key=\"StartField\"/>\n";
    for (int n = 1; n <= fields; ++n) {
        auto [x, y] = place(n);
        out << "  <field number=\"" << n << "\" x=\"" << x << "\" y=\"" << y << "\" kind=\""
            << (n == fields ? "task\" key=\"FinishField" : "number") << "\"/>\n";
    }
    out << "</board>\n";
}
