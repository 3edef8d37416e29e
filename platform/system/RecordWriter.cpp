/*
 * Builds the whole file in one growing buffer: the constructor writes the header with a zero
 * payload length, and the write methods append a kind byte followed by its data. The write methods
 * report no errors; CheckWritable refuses a bad record when the bytes are asked for. Finish then
 * fills in the length and appends the checksum, on a copy for ToBytes and on the writer's own
 * buffer for TakeBytes. Save goes through ToBytes, so the writer stays usable.
 */
#include "platform/system/RecordWriter.h"

#include "platform/system/Crc32.h"
#include "platform/system/File.h"
#include "platform/system/RecordFormat.h"
#include "platform/system/RecordReader.h"

#include <bit>
#include <limits>

namespace {
void AppendU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v)
{
    // Lowest byte first, as U32At in the reader expects.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}
} // namespace

RecordWriter::RecordWriter(std::string type, uint16_t layout)
    : recordType(std::move(type)), layoutVersion(layout)
{
    bytes.reserve(RecordFormat::HEADER_BYTES_BEFORE_TYPE + recordType.size() + 4 + 64);
    for (uint8_t m : RecordFormat::MAGIC)
        bytes.push_back(m);
    AppendU16(bytes, RecordFormat::VERSION);
    AppendU16(bytes, layoutVersion);
    // The length has one byte here, so a longer type would be cut; CheckWritable refuses such a
    // type before the bytes are handed out.
    bytes.push_back(static_cast<uint8_t>(recordType.size()));
    bytes.insert(bytes.end(), recordType.begin(), recordType.end());
    AppendU32(bytes, 0); // payload length, known at the end
    // Marks where the payload starts; the length field is the four bytes just before it.
    headerBytes = bytes.size();
}

void RecordWriter::PutU32(uint32_t value)
{
    AppendU32(bytes, value);
}

void RecordWriter::PutRaw(std::span<const uint8_t> bytes)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        // The kind byte is already written but no length follows, so the buffer is no longer a
        // readable record. The flag makes CheckWritable refuse it.
        tooLong = true;
        return;
    }
    PutU32(static_cast<uint32_t>(bytes.size()));
    // The parameter hides the member of the same name, hence this->.
    this->bytes.insert(this->bytes.end(), bytes.begin(), bytes.end());
}

void RecordWriter::WriteInt(int value)
{
    Put(RecordFormat::INT);
    PutU32(static_cast<uint32_t>(value));
}

void RecordWriter::WriteFloat(float value)
{
    Put(RecordFormat::FLOAT);
    PutU32(std::bit_cast<uint32_t>(value));
}

void RecordWriter::WriteBool(bool value)
{
    Put(RecordFormat::BOOL);
    Put(value ? 1 : 0);
}

void RecordWriter::WriteString(std::string_view value)
{
    Put(RecordFormat::STRING);
    PutRaw({reinterpret_cast<const uint8_t*>(value.data()), value.size()});
}

void RecordWriter::WriteBytes(std::span<const uint8_t> value)
{
    Put(RecordFormat::BYTES);
    PutRaw(value);
}

void RecordWriter::WriteAbsent()
{
    Put(RecordFormat::ABSENT);
}

// Writes only the kind and the count. The caller must follow with exactly count values; nothing
// here checks that.
void RecordWriter::BeginArray(size_t count)
{
    if (count > std::numeric_limits<uint32_t>::max()) {
        tooLong = true;
        return;
    }
    Put(RecordFormat::ARRAY);
    PutU32(static_cast<uint32_t>(count));
}

void RecordWriter::WriteIntArray(std::span<const int> values)
{
    BeginArray(values.size());
    for (int v : values)
        WriteInt(v);
}

void RecordWriter::WriteFloatArray(std::span<const float> values)
{
    BeginArray(values.size());
    for (float v : values)
        WriteFloat(v);
}

void RecordWriter::WriteStringArray(std::span<const std::string> values)
{
    BeginArray(values.size());
    for (const auto& v : values)
        WriteString(v);
}

bool RecordWriter::CheckWritable(std::string* error) const
{
    if (!RecordFormat::IsValidType(recordType.data(), recordType.size())) {
        if (error)
            *error = "record type '" + recordType + "' must be 1 to 64 printable ASCII characters";
        return false;
    }
    if (layoutVersion == RecordFormat::UNSTATED_LAYOUT) {
        if (error) *error = "record '" + recordType + "' has no layout version";
        return false;
    }
    // tooLong is needed beside the size test, because the oversized data was never appended and
    // payloadSize() doesn't show it.
    if (tooLong || payloadSize() > RecordFormat::MAX_PAYLOAD_BYTES) {
        if (error) *error = "record '" + recordType + "' is larger than the format allows";
        return false;
    }
    return true;
}

void RecordWriter::Finish(std::vector<uint8_t>& out) const
{
    // With headerBytes 25 and 45 bytes in out, the length is 20, stored as 20, 0, 0, 0 at offsets
    // 21 to 24. out must not hold a checksum yet.
    uint32_t length = static_cast<uint32_t>(out.size() - headerBytes);
    for (int i = 0; i < 4; ++i)
        out[headerBytes - 4 + i] = static_cast<uint8_t>(length >> (8 * i));
    // Computed after the length is patched, since the checksum covers the header too.
    AppendU32(out, Crc32::Compute(out));
}

std::vector<uint8_t> RecordWriter::ToBytes(std::string* error) const
{
    if (!CheckWritable(error)) return {};
    std::vector<uint8_t> out;
    // The four extra bytes leave room for the checksum.
    out.reserve(bytes.size() + 4);
    out = bytes;
    Finish(out);
    return out;
}

std::vector<uint8_t> RecordWriter::TakeBytes(std::string* error) &&
{
    // Checked before the move, so a refused writer keeps its contents.
    if (!CheckWritable(error)) return {};
    std::vector<uint8_t> out = std::move(bytes);
    Finish(out);
    return out;
}

bool RecordWriter::Save(const std::string& path, std::string* error) const
{
    // Asked before any bytes are built, and judged by this writer's own layout as the newest
    // known.
    if (RecordReader::IsNewer(path, recordType, layoutVersion)) {
        if (error) *error = std::string(RecordReader::NEWER_VERSION) + "; it is kept as it is";
        return false;
    }
    auto bytes = ToBytes(error);
    // A finished record has at least a header, so empty can only mean a refusal, with error
    // already filled in.
    if (bytes.empty()) return false;
    return File::WriteAllBytes(path, bytes, error);
}
