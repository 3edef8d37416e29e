/*
 * Turns PNG bytes into texture pixels and back through libspng, with the pixels as 8-bit RGBA on
 * both sides. Decode and ReadSize both begin with OpenHeader, which checks the signature, sets the
 * limits and reads the header. ReadSize stops there, while Decode unpacks into a buffer of its own
 * and touches the texture only after the last check has passed. Encode goes the other way and
 * returns an empty vector when a step fails. A context lives for one call, so no decoder state
 * carries over to the next.
 */
#include "platform/media/PngCodec.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Frees the context on every early return, so the error paths need no cleanup of their own.
struct ContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// Ancillary chunks (text, profiles) are never needed; this bounds what a file can make us keep.
constexpr size_t MAX_CHUNK_BYTES = size_t{4} << 20;
constexpr size_t MAX_CHUNK_CACHE = size_t{16} << 20;
constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The result is always false, so a caller can store the reason and leave in one statement. A null
// error means the caller did not ask for the reason.
bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

std::string SpngMessage(const char* what, int code)
{
    return std::string(what) + ": " + spng_strerror(code);
}

// Texture rows run bottom-up, PNG rows top-down.
void CopyRowsFlipped(const uint8_t* from, Color32* to, int width, int height)
{
    // Widened before multiplying, so the byte offsets are not computed in int. With a height of 3,
    // PNG row 0 lands in texture row 2 and row 2 in row 0.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<size_t>(height - 1 - y) * width, from + y * rowBytes,
                    rowBytes);
}
} // namespace

namespace {
// A decoder past the header, or none with the reason.
Context OpenHeader(std::span<const uint8_t> bytes, int maxSide, spng_ihdr& ihdr, std::string* error)
{
    // The length is tested first, so the comparison can't read past the end of a short or empty
    // input.
    if (bytes.size() < sizeof PNG_SIGNATURE ||
        std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0) {
        Fail(error, "not a PNG picture");
        return nullptr;
    }
    // A caller can tighten the limit but not lift it: 0 becomes 1, and 10000 becomes 4096.
    maxSide = std::clamp(maxSide, 1, PngCodec::MAX_SIDE);
    const std::string limit = std::to_string(maxSide) + "x" + std::to_string(maxSide);
    Context ctx(spng_ctx_new(0));
    if (!ctx) {
        Fail(error, "PNG decoder could not start");
        return nullptr;
    }
    // The limits must be in place before the header is read, because that is when libspng applies
    // them.
    spng_set_image_limits(ctx.get(), static_cast<uint32_t>(maxSide),
                          static_cast<uint32_t>(maxSide));
    spng_set_chunk_limits(ctx.get(), MAX_CHUNK_BYTES, MAX_CHUNK_CACHE);
    // The context reads from the caller's bytes without copying them, so they must stay alive as
    // long as the returned context.
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
        Fail(error, SpngMessage("PNG picture can't be read", rc));
        return nullptr;
    }
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) {
        // A side over the limit already fails here, inside libspng; these codes are sorted out so
        // that the message speaks of size and not of damage.
        if (rc == SPNG_EWIDTH || rc == SPNG_EHEIGHT || rc == SPNG_EUSER_WIDTH ||
            rc == SPNG_EUSER_HEIGHT)
            Fail(error, "PNG picture is larger than " + limit);
        else
            Fail(error, SpngMessage("PNG picture is damaged", rc));
        return nullptr;
    }
    // At the largest size this is 4096 * 4096 * 4 = 67108864 bytes, exactly MAX_DECODED_BYTES, so
    // a full-size picture still passes.
    const size_t pixelBytes = static_cast<size_t>(ihdr.width) * ihdr.height * 4;
    if (ihdr.width > static_cast<uint32_t>(maxSide) ||
        ihdr.height > static_cast<uint32_t>(maxSide) || pixelBytes > PngCodec::MAX_DECODED_BYTES) {
        Fail(error, "PNG picture of " + std::to_string(ihdr.width) + "x" +
                        std::to_string(ihdr.height) + " is too large (at most " + limit + ")");
        return nullptr;
    }
    return ctx;
}
} // namespace

bool PngCodec::ReadSize(std::span<const uint8_t> bytes, int& width, int& height, std::string* error,
                        int maxSide)
{
    spng_ihdr ihdr{};
    // The context is dropped at once, as the header has already been copied to ihdr. Width and
    // height are written on success only.
    if (!OpenHeader(bytes, maxSide, ihdr, error)) return false;
    width = static_cast<int>(ihdr.width);
    height = static_cast<int>(ihdr.height);
    return true;
}

bool PngCodec::Decode(std::span<const uint8_t> bytes, Texture2D& into, std::string* error,
                      int maxSide)
{
    spng_ihdr ihdr{};
    Context ctx = OpenHeader(bytes, maxSide, ihdr, error);
    if (!ctx) return false;
    const size_t pixelBytes = static_cast<size_t>(ihdr.width) * ihdr.height * 4;

    size_t decodedSize = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &decodedSize))
        return Fail(error, SpngMessage("PNG picture is damaged", rc));
    // The row copy below relies on tightly packed rows of width * 4 bytes, so any other total is
    // refused.
    if (decodedSize != pixelBytes) return Fail(error, "PNG picture has an unexpected layout");

    // A buffer apart from the texture: decoding can still fail halfway, and the old picture must
    // survive that.
    std::vector<uint8_t> rows(decodedSize);
    if (int rc = spng_decode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_RGBA8,
                                   SPNG_DECODE_TRNS))
        return Fail(error, SpngMessage("PNG picture is damaged", rc));
    // The chunks after the pixels, up to the end marker: a file cut short is damaged, not whole.
    if (int rc = spng_decode_chunks(ctx.get()))
        return Fail(error, SpngMessage("PNG picture is damaged", rc));

    const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
    // From here on nothing reports failure. The resize comes first so that the pixel pointer
    // belongs to the new size.
    into.Resize(width, height);
    CopyRowsFlipped(rows.data(), into.mutablePixels(), width, height);
    into.MarkChanged();
    return true;
}

std::vector<uint8_t> PngCodec::Encode(const Texture2D& texture)
{
    const int width = texture.width(), height = texture.height();
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    const auto pixels = texture.pixels();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The same flip as in CopyRowsFlipped, the other way round: the last texture row becomes the
    // first PNG row.
    for (int y = 0; y < height; ++y)
        std::memcpy(rows.data() + y * rowBytes,
                    pixels.data() + static_cast<size_t>(height - 1 - y) * width, rowBytes);

    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    // Without this option the encoder would have no output to write to, as no file or stream is
    // set.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Every save encodes every player's photo again: one filter and a light compression level
    // are several times faster than trying all filters at zlib's default, for files of about
    // the same size on camera pictures (bench/platform measures it).
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 3);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    // Must match the layout of rows, because SPNG_FMT_PNG below tells the encoder to take the
    // pixels just as the header describes them.
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) {
        Log::Error(SpngMessage("PNG picture can't be written", rc));
        return {};
    }
    // Finalizing also writes the end marker, without which Decode would refuse the file as
    // damaged.
    if (int rc = spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG,
                                   SPNG_ENCODE_FINALIZE)) {
        Log::Error(SpngMessage("PNG picture can't be written", rc));
        return {};
    }
    size_t size = 0;
    int rc = 0;
    // Ownership of the buffer passes to this function: it came from malloc, and freeing the
    // context no longer releases it.
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
    if (!buffer) {
        Log::Error(SpngMessage("PNG picture can't be written", rc));
        return {};
    }
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    std::free(buffer);
    return out;
}
