/*
 * Turns the bytes of a record file into typed values. JudgeHeader sorts the header into ours,
 * newer or refused; FromBytes then checks lengths and checksum, and only after that builds a
 * reader whose position walks from payloadStart to payloadEnd. Typed reads match a kind byte
 * through Expect and fetch the data through Take, which holds the bounds check. The first failure
 * sticks, so a caller can read a whole object and test ok() or Finish() once at the end.
 */
#include "platform/system/RecordReader.h"

#include "platform/system/Crc32.h"
#include "platform/system/File.h"
#include "platform/system/RecordFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
// Low byte first: 0x34 0x12 gives 0x1234. There is no bounds check, so the caller must know that
// at + 1 is inside the vector.
uint16_t U16At(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

uint32_t U32At(const uint8_t* p)
{
    // The casts keep the shifts unsigned; a plain byte promotes to int, where a top byte of 0x80
    // or more would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Used for messages only. The kind may come straight from the file, so the default case can be
// reached.
const char* KindName(uint8_t kind)
{
    switch (kind) {
    case RecordFormat::INT:
        return "int";
    case RecordFormat::FLOAT:
        return "float";
    case RecordFormat::BOOL:
        return "bool";
    case RecordFormat::STRING:
        return "string";
    case RecordFormat::BYTES:
        return "bytes";
    case RecordFormat::ABSENT:
        return "absent";
    case RecordFormat::ARRAY:
        return "array";
    default:
        return "unknown kind";
    }
}

bool Refuse(std::string* error, const std::string& why)
{
    // The reason is dropped when the caller passed no error string.
    if (error) *error = std::string(RecordReader::NOT_A_RECORD) + " (" + why + ")";
    return false;
}

// Smallest encoded size of one value of the kind, used to bound array counts before allocating.
constexpr size_t MIN_VALUE_BYTES = 1;
} // namespace

// ---------------------------------------------------------------- opening

namespace {
enum class Header { OURS, NEWER, REFUSED };

// What the first bytes of a file say: a record of the type this game can read, one from a newer
// game, or neither (with why). Reads only the fields every format keeps in their places.
Header JudgeHeader(const uint8_t* b, size_t size, std::string_view expectedType,
                   uint16_t newestLayout, std::string* error)
{
    constexpr size_t fixed = RecordFormat::HEADER_BYTES_BEFORE_TYPE;
    auto refused = [error](const std::string& why) {
        Refuse(error, why);
        return Header::REFUSED;
    };
    // The size test comes first: it guards the memcmp and the fixed reads of b[8] to b[12] below,
    // and asks for at least one byte of type.
    if (size < fixed + 1 || std::memcmp(b, RecordFormat::MAGIC, sizeof RecordFormat::MAGIC) != 0)
        return refused("no record header");
    const uint16_t format = static_cast<uint16_t>(b[8] | b[9] << 8);
    const uint16_t layout = static_cast<uint16_t>(b[10] | b[11] << 8);
    const size_t typeLength = b[12];
    // typeLength comes from the file, so it is held against the size before IsValidType reads that
    // many bytes.
    if (fixed + typeLength > size ||
        !RecordFormat::IsValidType(reinterpret_cast<const char*>(&b[fixed]), typeLength))
        return refused("damaged type tag");
    const std::string_view type(reinterpret_cast<const char*>(&b[fixed]), typeLength);
    // The type is compared before the versions, so a newer record of another type is refused and
    // not reported as newer.
    if (type != expectedType)
        return refused("holds '" + std::string(type) + "', not '" + std::string(expectedType) +
                       "'");
    // Layouts are compared only within the current format; a later format is newer whatever its
    // layout. With newestLayout 4, a current-format file of layout 5 is newer and one of layout 4
    // goes on.
    if (format > RecordFormat::VERSION ||
        (format == RecordFormat::VERSION && layout > newestLayout)) {
        Refuse(error, std::string(RecordReader::NEWER_VERSION) + " (format " +
                          std::to_string(format) + ", layout " + std::to_string(layout) + ")");
        return Header::NEWER;
    }
    // Format 1 must carry UNSTATED_LAYOUT and later formats must not. A format 1 header with a
    // stated layout makes the two sides differ and is refused.
    const bool stated = format >= 2;
    if (format == 0 || stated != (layout != RecordFormat::UNSTATED_LAYOUT))
        return refused("unknown format " + std::to_string(format) + ", layout " +
                       std::to_string(layout));
    return Header::OURS;
}
} // namespace

std::optional<RecordReader> RecordReader::FromBytes(std::vector<uint8_t> bytes,
                                                    std::string_view expectedType,
                                                    uint16_t newestLayout, std::string* error,
                                                    bool* newer)
{
    // Cleared first, so the flag has a meaning on every return.
    if (newer) *newer = false;
    const Header header =
        JudgeHeader(bytes.data(), bytes.size(), expectedType, newestLayout, error);
    if (header == Header::NEWER && newer) *newer = true;
    if (header != Header::OURS) return std::nullopt;

    constexpr size_t fixed = RecordFormat::HEADER_BYTES_BEFORE_TYPE;
    // Tested after the header, so an oversized record from a newer game is still reported as
    // newer.
    if (bytes.size() > RecordFormat::MAX_FILE_BYTES) {
        Refuse(error, "larger than any record");
        return std::nullopt;
    }
    size_t typeLength = bytes[12];
    // The two fours are the payload length and the checksum. Without this test the U32At below
    // could read past the end.
    if (fixed + typeLength + 4 + 4 > bytes.size()) {
        Refuse(error, "length does not match the file");
        return std::nullopt;
    }
    size_t payloadStart = fixed + typeLength + 4;
    uint32_t payloadLength = U32At(&bytes[fixed + typeLength]);
    // The match must be exact, so extra bytes are refused as well as missing ones. An 8-byte type
    // with a 20-byte payload needs fixed + 8 + 4 + 20 + 4 bytes.
    if (payloadLength > RecordFormat::MAX_PAYLOAD_BYTES ||
        payloadStart + payloadLength + 4 != bytes.size()) {
        Refuse(error, "length does not match the file");
        return std::nullopt;
    }
    size_t payloadEnd = payloadStart + payloadLength;
    // The checksum covers everything before it, header included, so a changed layout number is
    // caught as well as a changed value.
    if (Crc32::Compute({bytes.data(), payloadEnd}) != U32At(&bytes[payloadEnd])) {
        Refuse(error, "checksum mismatch: the file is damaged");
        return std::nullopt;
    }

    RecordReader reader;
    reader.recordType = std::string(expectedType);
    reader.formatVersion = U16At(bytes, 8);
    reader.layoutVersion = U16At(bytes, 10);
    // Moved only after the version fields were read from it. The positions are offsets, not
    // pointers, so they stay right when the reader itself is moved.
    reader.bytes = std::move(bytes);
    reader.position = reader.payloadStart = payloadStart;
    reader.payloadEnd = payloadEnd;
    return reader;
}

bool RecordReader::IsNewer(const std::string& path, std::string_view type, uint16_t newestLayout)
{
    // Enough for the longest type tag, so the verdict needs none of the payload. A failed read
    // answers false.
    auto head = File::ReadFirstBytes(path, RecordFormat::HEADER_BYTES_BEFORE_TYPE +
                                               RecordFormat::MAX_TYPE_LENGTH);
    return head &&
           JudgeHeader(head->data(), head->size(), type, newestLayout, nullptr) == Header::NEWER;
}

std::optional<RecordReader> RecordReader::Load(const std::string& path,
                                               std::string_view expectedType, uint16_t newestLayout,
                                               std::string* error, bool* newer)
{
    // Cleared here too, because a failed file read returns without reaching FromBytes.
    if (newer) *newer = false;
    std::string why;
    auto bytes = File::ReadAllBytes(path, &why, RecordFormat::MAX_FILE_BYTES);
    // Three outcomes: a newer record told by its header, a file that exists but can't be read,
    // refused as "not a record", and a missing file, which keeps the plain file error so callers
    // can tell it apart.
    if (!bytes) {
        // A file too large to be a record is refused like any other non-record.
        if (IsNewer(path, expectedType, newestLayout)) {
            if (newer) *newer = true;
            Refuse(error, std::string(NEWER_VERSION));
        } else if (File::Exists(path))
            Refuse(error, why);
        else if (error)
            *error = why;
        return std::nullopt;
    }
    return FromBytes(std::move(*bytes), expectedType, newestLayout, error, newer);
}

// ---------------------------------------------------------------- values

bool RecordReader::Fail(std::string why)
{
    // The message is built before position moves, so it names the place of the failure. Later
    // failures don't replace it.
    if (failure.empty())
        failure = std::move(why) + " at payload byte " + std::to_string(position - payloadStart);
    // After a failure atEnd() is true as well, so a loop that runs until atEnd() stops; only ok()
    // tells success.
    position = payloadEnd;
    return false;
}

bool RecordReader::Take(size_t count, const uint8_t*& at)
{
    if (!ok()) return false;
    // Compared with what is left, not as position + count, which a huge length from the file could
    // wrap. With 10 bytes left, a count of 4294967295 simply fails.
    if (count > payloadEnd - position) return Fail("value runs past the end");
    // A count of zero at payloadEnd still indexes a real byte, since the checksum follows the
    // payload. The pointer is into bytes and copies nothing.
    at = &bytes[position];
    position += count;
    return true;
}

bool RecordReader::TakeU32(uint32_t& value)
{
    const uint8_t* at = nullptr;
    if (!Take(4, at)) return false;
    value = U32At(at);
    return true;
}

bool RecordReader::Expect(uint8_t kind)
{
    const uint8_t* at = nullptr;
    if (!Take(1, at)) return false;
    if (*at == kind) return true;
    // Steps back so that the error names the kind byte itself and not the byte after it.
    --position;
    return Fail(std::string("expected ") + KindName(kind) + ", found " + KindName(*at));
}

int RecordReader::ReadInt()
{
    uint32_t v = 0;
    if (!Expect(RecordFormat::INT) || !TakeU32(v)) return 0;
    // Undoes the writer's cast: 0xFFFFFFFF comes back as -1. A zero may be a stored value or a
    // failure; ok() tells which.
    return static_cast<int>(v);
}

float RecordReader::ReadFloat()
{
    uint32_t v = 0;
    if (!Expect(RecordFormat::FLOAT) || !TakeU32(v)) return 0;
    return std::bit_cast<float>(v);
}

bool RecordReader::ReadBool()
{
    const uint8_t* at = nullptr;
    if (!Expect(RecordFormat::BOOL) || !Take(1, at)) return false;
    // Strict, so a damaged 2 fails instead of passing for true.
    if (*at > 1) return Fail("bool is neither 0 nor 1");
    return *at == 1;
}

std::string RecordReader::ReadString()
{
    uint32_t length = 0;
    const uint8_t* at = nullptr;
    // Take checks the length before the string is built, so a damaged length can't cause a huge
    // allocation.
    if (!Expect(RecordFormat::STRING) || !TakeU32(length) || !Take(length, at)) return {};
    return std::string(reinterpret_cast<const char*>(at), length);
}

std::vector<uint8_t> RecordReader::ReadBytes()
{
    uint32_t length = 0;
    const uint8_t* at = nullptr;
    if (!Expect(RecordFormat::BYTES) || !TakeU32(length) || !Take(length, at)) return {};
    return std::vector<uint8_t>(at, at + length);
}

std::optional<std::vector<uint8_t>> RecordReader::ReadOptionalBytes()
{
    // Looks at the kind without consuming it, so any other kind is left for ReadBytes to judge.
    // The bound keeps it from taking a checksum byte for a kind.
    if (ok() && position < payloadEnd && bytes[position] == RecordFormat::ABSENT) {
        ++position;
        return std::nullopt;
    }
    auto value = ReadBytes();
    // None also stands for a failed read; a stored empty array comes back as a present, empty
    // vector.
    if (!ok()) return std::nullopt;
    return value;
}

size_t RecordReader::ReadArray(size_t maxCount)
{
    uint32_t count = 0;
    if (!Expect(RecordFormat::ARRAY) || !TakeU32(count)) return 0;
    if (count > maxCount) {
        Fail("array of " + std::to_string(count) + " entries, more than the " +
             std::to_string(maxCount) + " it may hold");
        return 0;
    }
    // Every entry takes at least one byte, so a count the payload can't hold is damage.
    if (count > (payloadEnd - position) / MIN_VALUE_BYTES) {
        Fail("array of " + std::to_string(count) + " entries is longer than the record");
        return 0;
    }
    // Only the kind and count have been consumed; the caller must read this many values next.
    return count;
}

std::vector<int> RecordReader::ReadIntArray(size_t maxCount)
{
    std::vector<int> out;
    size_t count = ReadArray(maxCount);
    // The count is only known to fit at one byte per entry, while an int takes five, so a false
    // count of 1,000,000 could pass. The cap keeps the early allocation small and the vector grows
    // as entries really arrive.
    out.reserve(std::min<size_t>(count, 1024));
    for (size_t i = 0; i < count && ok(); ++i)
        out.push_back(ReadInt());
    // All or nothing: a partly read array is never returned.
    if (!ok()) out.clear();
    return out;
}

std::vector<float> RecordReader::ReadFloatArray(size_t maxCount)
{
    std::vector<float> out;
    size_t count = ReadArray(maxCount);
    out.reserve(std::min<size_t>(count, 1024));
    for (size_t i = 0; i < count && ok(); ++i)
        out.push_back(ReadFloat());
    // As for ints, a failed entry empties the whole result.
    if (!ok()) out.clear();
    return out;
}

std::vector<std::string> RecordReader::ReadStringArray(size_t maxCount)
{
    std::vector<std::string> out;
    size_t count = ReadArray(maxCount);
    // The cap matters more here, as each string object is larger than its smallest encoding.
    out.reserve(std::min<size_t>(count, 1024));
    for (size_t i = 0; i < count && ok(); ++i)
        out.push_back(ReadString());
    if (!ok()) out.clear();
    return out;
}

bool RecordReader::Finish()
{
    // Leftover values mean the reading code and the record disagree. An earlier failure keeps its
    // own message.
    if (ok() && !atEnd()) Fail("values left over");
    return ok();
}
