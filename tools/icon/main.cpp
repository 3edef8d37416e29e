// ombrelune-icon: draws the game's icon as PNG files.
//   ombrelune-icon SIZE OUTPUT.png
#include "DieIcon.h"

#include "platform/media/PngCodec.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    // A wrong argument count gives 0, and atoi also returns 0 for text without a leading number,
    // so the range check below catches both.
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 1 || size > PngCodec::MAX_SIDE) {
        std::fprintf(stderr, "usage: %s SIZE OUTPUT.png (SIZE from 1 to %d)\n", argv[0],
                     PngCodec::MAX_SIDE);
        return 2;
    }
    std::vector<uint8_t> png = PngCodec::Encode(DieIcon::Paint(size));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Tested after close, so a failed open, write or final flush all end up here, as does an
    // encoding that came back empty.
    if (png.empty() || !out) {
        std::fprintf(stderr, "ombrelune-icon: can't write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
