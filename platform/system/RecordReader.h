// Reads one object back from a record file. The whole file is checked first (magic, versions,
// type, lengths, checksum); anything else is "not a record" and nothing is read from it. A record
// of the type from a newer version of the game (a newer format or layout) is refused too, and
// said to be newer: it is the newer game's to read, and is kept as it is, never taken for damage.
// Reads then go in the order the writer wrote; the first read of a different kind, or past the
// end, makes the reader fail for good: every later read answers zero or empty and ok() is false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecordReader {
  public:
    // The first words of every refusal, so callers and logs can tell it from other errors.
    static constexpr std::string_view NOT_A_RECORD = "not a record";
    static constexpr std::string_view NEWER_VERSION = "written by a newer version of the game";

    // None, with the reason, unless the bytes are a record of this type written by a version of
    // the format this game can read, in a layout no later than newestLayout (the type's layout
    // this game writes). newer, when given, is set when the refusal is for a record of this
    // type from a newer version of the game.
    static std::optional<RecordReader>
    FromBytes(std::vector<uint8_t> bytes, std::string_view expectedType, uint16_t newestLayout,
              std::string* error = nullptr, bool* newer = nullptr);
    static std::optional<RecordReader> Load(const std::string& path, std::string_view expectedType,
                                            uint16_t newestLayout, std::string* error = nullptr,
                                            bool* newer = nullptr);
    // The file at path is a record of this type from a newer version of the game, told from its
    // header alone (a newer file need not be whole, by our reading, to be kept).
    static bool IsNewer(const std::string& path, std::string_view type, uint16_t newestLayout);

    const std::string& type() const { return recordType; }
    uint16_t version() const { return formatVersion; }
    // The type's layout the record was written in; RecordFormat::UNSTATED_LAYOUT for a format 1
    // file, whose layout its reader tells from what it holds.
    uint16_t layout() const { return layoutVersion; }

    int ReadInt();
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();
    std::vector<uint8_t> ReadBytes();
    // Bytes, or none for an entry written as absent.
    std::optional<std::vector<uint8_t>> ReadOptionalBytes();
    // The number of entries of the array that starts here; every entry follows as its own value.
    // A count above maxCount fails the read before anything is allocated for it.
    size_t ReadArray(size_t maxCount = SIZE_MAX);

    std::vector<int> ReadIntArray(size_t maxCount = SIZE_MAX);
    std::vector<float> ReadFloatArray(size_t maxCount = SIZE_MAX);
    std::vector<std::string> ReadStringArray(size_t maxCount = SIZE_MAX);

    // No read has failed so far.
    bool ok() const { return failure.empty(); }
    // Every value has been read.
    bool atEnd() const { return position == payloadEnd; }
    // ok() and atEnd(); otherwise the reader fails with "values left over" as its error.
    bool Finish();
    // The first failed read, with its place in the payload; empty while ok().
    const std::string& error() const { return failure; }

  private:
    RecordReader() = default;
    bool Expect(uint8_t kind);
    bool Take(size_t count, const uint8_t*& at);
    bool TakeU32(uint32_t& value);
    bool Fail(std::string why);

    std::vector<uint8_t> bytes;
    std::string recordType;
    uint16_t formatVersion = 0;
    uint16_t layoutVersion = 0;
    size_t position = 0;
    size_t payloadStart = 0;
    size_t payloadEnd = 0;
    std::string failure;
};
