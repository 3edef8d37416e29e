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
    // type: 1..64 printable ASCII characters naming what the record holds ("GameData");
    // layout: the version of that type's values, 1 and up, bumped by every change to them.
    RecordWriter(std::string type, uint16_t layout);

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

    // Room for this many more payload bytes, so large records are built without regrowing.
    void Reserve(size_t payloadBytes) { bytes.reserve(bytes.size() + payloadBytes + 4); }

    // The whole file; empty when the type is not valid or the payload is too large.
    std::vector<uint8_t> ToBytes(std::string* error = nullptr) const;
    // The same, finished in place without copying the payload; the writer is spent afterwards.
    std::vector<uint8_t> TakeBytes(std::string* error = nullptr) &&;
    // Writes the file atomically: a crash leaves the old file or this one. A record of this type
    // that a newer version of the game wrote there is kept: nothing is written over it.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    const std::string& type() const { return recordType; }
    uint16_t layout() const { return layoutVersion; }
    size_t payloadSize() const { return bytes.size() - headerBytes; }

  private:
    void Put(uint8_t byte) { bytes.push_back(byte); }
    bool CheckWritable(std::string* error) const;
    void Finish(std::vector<uint8_t>& out) const;
    void PutU32(uint32_t value);
    void PutRaw(std::span<const uint8_t> bytes);

    std::string recordType;
    uint16_t layoutVersion = 0;
    // The file as it grows: the header (its payload length patched at the end), then the payload.
    std::vector<uint8_t> bytes;
    size_t headerBytes = 0;
    bool tooLong = false; // a string or byte array longer than a u32 can say
};
