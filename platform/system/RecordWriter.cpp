#include "platform/system/RecordWriter.h"

#include "platform/system/Crc32.h"
#include "platform/system/File.h"
#include "platform/system/RecordFormat.h"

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
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}
} // namespace

RecordWriter::RecordWriter(std::string type) : recordType(std::move(type)) {}

void RecordWriter::PutU32(uint32_t value)
{
    AppendU32(payload, value);
}

void RecordWriter::PutRaw(std::span<const uint8_t> bytes)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        tooLong = true;
        return;
    }
    PutU32(static_cast<uint32_t>(bytes.size()));
    payload.insert(payload.end(), bytes.begin(), bytes.end());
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

std::vector<uint8_t> RecordWriter::ToBytes(std::string* error) const
{
    if (!RecordFormat::IsValidType(recordType.data(), recordType.size())) {
        if (error)
            *error = "record type '" + recordType + "' must be 1 to 64 printable ASCII characters";
        return {};
    }
    if (tooLong || payload.size() > RecordFormat::MAX_PAYLOAD_BYTES) {
        if (error) *error = "record '" + recordType + "' is larger than the format allows";
        return {};
    }
    std::vector<uint8_t> out;
    out.reserve(RecordFormat::HEADER_BYTES_BEFORE_TYPE + recordType.size() + 8 + payload.size());
    out.insert(out.end(), std::begin(RecordFormat::MAGIC), std::end(RecordFormat::MAGIC));
    AppendU16(out, RecordFormat::VERSION);
    AppendU16(out, 0);
    out.push_back(static_cast<uint8_t>(recordType.size()));
    out.insert(out.end(), recordType.begin(), recordType.end());
    AppendU32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    AppendU32(out, Crc32::Compute(out));
    return out;
}

bool RecordWriter::Save(const std::string& path, std::string* error) const
{
    auto bytes = ToBytes(error);
    if (bytes.empty()) return false;
    return File::WriteAllBytes(path, bytes, error);
}
