/*
 * Checks that pictures encoded by the codec come back pixel for pixel, and uses a file assembled
 * by hand to pin down the row order without the encoder. The other tests take a valid encoded file
 * and patch, flip or cut its bytes, relying on the fixed layout of signature and header. A refused
 * file must leave an error text.
 */
#include "platform/media/PngCodec.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Crc32.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

// A picture whose every pixel differs, with see-through, half see-through and opaque parts.
Texture2D Sample(int w, int h)
{
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(
                x, y,
                {uint8_t(x * 17), uint8_t(y * 31), uint8_t(x ^ y), uint8_t((x + y) % 3 * 127)});
    return t;
}

// Overwrites four bytes in place, highest first, so b must already reach at + 4; 100000
// (0x000186A0) becomes 00 01 86 A0.
void PutU32BE(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (24 - 8 * i));
}

TEST(PngCodec, RoundTripKeepsSizeColoursAndTransparency)
{
    Texture2D original = Sample(7, 5);
    Bytes png = PngCodec::Encode(original);
    ASSERT_FALSE(png.empty());

    Texture2D back(1, 1);
    std::string error;
    ASSERT_TRUE(PngCodec::Decode(png, back, &error)) << error;
    ASSERT_EQ(back.width(), 7);
    ASSERT_EQ(back.height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(back.GetPixel32(x, y), original.GetPixel32(x, y)) << x << "," << y;
    // (0 + 0) % 3 * 127 gives alpha 0. The loop also covers (3, 0), with alpha 0 and red 51, so
    // colour hidden under full transparency has to survive too.
    EXPECT_EQ(back.GetPixel32(0, 0).a, 0);
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data)
{
    // Type and data share one buffer because a PNG chunk's checksum covers both, but not the
    // length, which counts the data alone.
    Bytes chunk(type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    size_t at = png.size();
    png.resize(at + 4);
    PutU32BE(png, at, uint32_t(data.size()));
    png.insert(png.end(), chunk.begin(), chunk.end());
    at = png.size();
    png.resize(at + 4);
    PutU32BE(png, at, Crc32::Compute(chunk));
}

// An RGBA PNG built by hand (stored, uncompressed zlib), rows given top row first as a file has
// them.
Bytes HandMadePng(uint32_t w, uint32_t h, const std::vector<Bytes>& rowsTopDown)
{
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr(13);
    PutU32BE(ihdr, 0, w);
    PutU32BE(ihdr, 4, h);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 6; // RGBA
    AppendChunk(png, "IHDR", ihdr);
    Bytes raw;
    for (const auto& row : rowsTopDown) {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // Adler-32 of the uncompressed rows, filter bytes included; a zlib stream ends with it,
    // highest byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // Two bytes of zlib header, then one final stored block: its length, low byte first, and the
    // complement of that length. Two rows of two pixels make 18 bytes, hence 12 00 ED FF. The
    // 16-bit length limits raw to 65535 bytes.
    Bytes z{0x78,
            0x01,
            0x01,
            uint8_t(raw.size()),
            uint8_t(raw.size() >> 8),
            uint8_t(~raw.size()),
            uint8_t(~raw.size() >> 8)};
    z.insert(z.end(), raw.begin(), raw.end());
    z.resize(z.size() + 4);
    PutU32BE(z, z.size() - 4, (b << 16) | a);
    AppendChunk(png, "IDAT", z);
    AppendChunk(png, "IEND", {});
    return png;
}

TEST(PngCodec, TopRowOfTheFileIsTheTopOfTheTexture)
{
    Bytes png = HandMadePng(2, 2, {{0, 0, 255, 255, 0, 255, 0, 128}, {255, 0, 0, 255, 0, 0, 0, 0}});
    Texture2D t(1, 1);
    std::string error;
    ASSERT_TRUE(PngCodec::Decode(png, t, &error)) << error;
    // y counts upward in the texture, so the file's first row lands on y = 1 and its last on y =
    // 0.
    EXPECT_EQ(t.GetPixel32(0, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 255, 0, 128}));
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel32(1, 0), (Color32{0, 0, 0, 0}));
}

TEST(PngCodec, RefusesBadBytesAndKeepsTheTexture)
{
    Log::SetEcho(false);
    const Bytes good = PngCodec::Encode(Sample(16, 16));

    // The same file claiming 100000 x 100000 pixels, with its header checksum made right again.
    Bytes huge = good;
    // The header chunk has its type at 12, width at 16, height at 20 and checksum at 29. The
    // checksum runs over 17 bytes from 12, four of type and 13 of data; left stale, it would be a
    // second reason to refuse the file.
    PutU32BE(huge, 16, 100000);
    PutU32BE(huge, 20, 100000);
    PutU32BE(huge, 29, Crc32::Compute({huge.data() + 12, 17}));
    // One column over the largest side we take.
    Bytes wide = good;
    PutU32BE(wide, 16, 4097);
    PutU32BE(wide, 29, Crc32::Compute({wide.data() + 12, 17}));

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"truncated header", Bytes(good.begin(), good.begin() + 20)},
        {"truncated data", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"missing end", Bytes(good.begin(), good.end() - 12)},
        {"huge declared size", huge},
        {"one pixel too wide", wide},
    };
    for (const auto& c : cases) {
        Texture2D into = Sample(3, 2);
        // The size alone would miss a rewrite that kept 3 x 2, so the version is compared as well.
        uint64_t version = into.version();
        std::string error;
        EXPECT_FALSE(PngCodec::Decode(c.bytes, into, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(into.width(), 3) << c.what;
        EXPECT_EQ(into.version(), version) << c.what;
    }
}

TEST(PngCodec, DamagedPixelDataIsRefused)
{
    Bytes png = PngCodec::Encode(Sample(32, 32));
    // Flip a byte inside the compressed pixels (after the 33-byte signature and header).
    png[45] ^= 0xFF;
    Texture2D into(1, 1);
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(png, into, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngCodec, EveryDamagedOrCutFileIsHandledWithoutHarm)
{
    const Texture2D original = Sample(9, 6);
    const Bytes good = PngCodec::Encode(original);
    const size_t endMarker = good.size() - 12; // the empty IEND chunk closes the file
    for (size_t i = 0; i < good.size(); ++i) {
        for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80)}) {
            Bytes b = good;
            b[i] ^= flip;
            Texture2D into(2, 2);
            std::string error;
            bool decoded = PngCodec::Decode(b, into, &error);
            // A flipped bit may still decode, which is accepted as long as the picture has 9 * 6 =
            // 54 pixels; a refusal must come with an error text.
            EXPECT_TRUE(decoded ? into.width() * into.height() == 54 : !error.empty()) << i;
        }
        // Cut short: refused, except that a cut inside the end marker's own checksum loses
        // nothing and may give back the whole picture, exactly.
        Texture2D into(2, 2);
        bool decoded = PngCodec::Decode(std::span(good).first(i), into);
        EXPECT_TRUE(i >= endMarker + 8 || !decoded) << "cut at " << i;
        EXPECT_TRUE(!decoded || std::ranges::equal(into.pixels(), original.pixels()))
            << "cut at " << i;
    }
}

} // namespace
