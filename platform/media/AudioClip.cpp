/*
 * Reads just enough of a WAV or OGG file to know its format, rate, channels and length, without
 * decoding any sound. Load reads the file and names the clip; FromBytes tells the container by its
 * first bytes, has ReadWav or ReadOgg fill a Header, and only then builds the clip, taking over
 * the bytes. A header that can't be used gives a null clip, with the reason in error when the
 * caller passed one.
 */
#include "platform/media/AudioClip.h"

#include "platform/system/File.h"

#include <atomic>
#include <cstring>
#include <optional>

namespace {
// Starts at 1, so 0, the id of a clip not yet numbered, is not the first one given out.
std::atomic<uint64_t> nextClipId{1};
constexpr size_t MAX_CLIP_BYTES = size_t{256} << 20;

// Both formats store numbers low byte first; putting them together byte by byte works at any
// address and on any processor: 44 AC (hex) gives 44100.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p)
{
    return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16;
}
uint64_t U64(const uint8_t* p)
{
    return U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32;
}

bool Fail(std::string* error, std::string why)
{
    if (error) *error = std::move(why);
    return false;
}

struct Header {
    AudioClip::Format format;
    float seconds = 0;
    int rate = 0;
    int channels = 0;
};

// RIFF/WAVE: walk the chunks for "fmt " and "data".
bool ReadWav(std::span<const uint8_t> b, Header& h, std::string* error)
{
    size_t at = 12;
    uint32_t byteRate = 0;
    std::optional<uint64_t> dataBytes;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        uint64_t size = U32(chunk + 4);
        size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > b.size())
                return Fail(error, "WAV sound with a damaged format chunk");
            h.channels = U16(b.data() + body + 2);
            h.rate = static_cast<int>(U32(b.data() + body + 4));
            byteRate = U32(b.data() + body + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A streamed WAV may not know its size: take what the file holds.
            dataBytes = std::min<uint64_t>(size, b.size() - body);
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    if (h.channels <= 0 || h.rate <= 0 || byteRate == 0)
        return Fail(error, "WAV sound without a format");
    if (!dataBytes) return Fail(error, "WAV sound without sound data");
    h.format = AudioClip::Format::Wav;
    // 1764000 data bytes at 176400 bytes a second last 10 seconds.
    h.seconds = static_cast<float>(static_cast<double>(*dataBytes) / byteRate);
    return true;
}

// Where the body of the Ogg page at `at` starts, or 0 when no whole page header is there.
size_t OggBody(std::span<const uint8_t> b, size_t at)
{
    // The fixed header takes 27 bytes, the last of which counts the segment table bytes that
    // follow it, so a page at 0 with one segment has its body at 28.
    if (at + 27 > b.size() || std::memcmp(b.data() + at, "OggS", 4) != 0 || b[at + 4] != 0)
        return 0;
    size_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) return 0;
    return at + 27 + segments;
}

// Ogg: the first page names the codec and its rate; the last page's granule is the length in
// samples.
bool ReadOgg(std::span<const uint8_t> b, Header& h, std::string* error)
{
    size_t body = OggBody(b, 0);
    if (body == 0) return Fail(error, "OGG sound with a damaged first page");
    const uint8_t* p = b.data() + body;
    size_t left = b.size() - body;
    uint64_t skip = 0;
    if (left >= 16 && std::memcmp(p, "\x01vorbis", 7) == 0) {
        h.format = AudioClip::Format::OggVorbis;
        h.channels = p[11];
        h.rate = static_cast<int>(U32(p + 12));
    } else if (left >= 12 && std::memcmp(p, "OpusHead", 8) == 0) {
        h.format = AudioClip::Format::OggOpus;
        h.channels = p[9];
        h.rate = 48000; // Opus always decodes at 48 kHz
        // Opus counts these lead-in samples in the granule though they are not heard, so they are
        // taken off the length: (480312 - 312) / 48000 is 10 s.
        skip = U16(p + 10);
    } else {
        return Fail(error, "OGG file holds neither Vorbis nor Opus sound");
    }
    if (h.channels <= 0 || h.rate <= 0) return Fail(error, "OGG sound with a damaged header");
    // Walks back from the last place a page header could fit, so the first usable match is the one
    // nearest the end. It stops before 0, where the codec's header page lies; with no later page
    // the length stays 0 and the clip streams.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0; at > 0; --at) {
        if (b[at] != 'O' || OggBody(b, at) == 0) continue;
        uint64_t granule = U64(b.data() + at + 6);
        if (granule == ~uint64_t{0}) continue; // a page where no packet ends
        h.seconds =
            granule > skip ? static_cast<float>(static_cast<double>(granule - skip) / h.rate) : 0;
        break;
    }
    return true;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                std::string* error)
{
    Header h{};
    bool ok = false;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        ok = ReadWav(bytes, h, error);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        ok = ReadOgg(bytes, h, error);
    else
        Fail(error, "'" + name + "' is not a WAV or OGG sound");
    if (!ok) return nullptr;

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->clipName = std::move(name);
    clip->clipFormat = h.format;
    clip->seconds = h.seconds;
    clip->sampleRate = h.rate;
    clip->channelCount = h.channels;
    clip->data = std::move(bytes);
    clip->clipId = nextClipId++;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error)
{
    auto bytes = File::ReadAllBytes(path, error, MAX_CLIP_BYTES);
    if (!bytes) return nullptr;
    // "music/theme.ogg" becomes "theme". Without a slash, npos + 1 wraps to 0 and the whole path
    // is kept; without a dot the name stays whole.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return FromBytes(std::move(*bytes), std::move(name), error);
}
