// Writes one object as a record file: values in the order the object defines, checked on reading
// by RecordReader. The object's own code decides the order; the record keeps the kinds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecordWriter {
  public:
    // type: 1..64 printable ASCII characters naming what the record holds ("GameData").
    explicit RecordWriter(std::string type);

    void WriteInt(int value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(std::string_view value);
    void WriteBytes(std::span<const uint8_t> value);
    // A missing entry, told apart from an empty one (a player without a photo).
    void WriteAbsent();
    // The next count values are the entries of one array (they may be arrays themselves).
    void BeginArray(size_t count);

    void WriteIntArray(std::span<const int> values);
    void WriteFloatArray(std::span<const float> values);
    void WriteStringArray(std::span<const std::string> values);

    // The whole file; empty when the type is not valid or the payload is too large.
    std::vector<uint8_t> ToBytes(std::string* error = nullptr) const;
    // Writes the file atomically: a crash leaves the old file or this one.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    const std::string& type() const { return recordType; }
    size_t payloadSize() const { return payload.size(); }

  private:
    void Put(uint8_t byte) { payload.push_back(byte); }
    void PutU32(uint32_t value);
    void PutRaw(std::span<const uint8_t> bytes);

    std::string recordType;
    std::vector<uint8_t> payload;
    bool tooLong = false; // a string or byte array longer than a u32 can say
};
