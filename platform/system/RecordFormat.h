// The layout of a record file, one serialized object per file:
//   magic (8 bytes) | format version (u16) | layout version (u16) | type tag length (u8)
//   | type tag (ASCII) | payload length (u32) | payload | CRC-32 of everything before it (u32)
// The layout version is the record type's own: which values its payload holds, in which order.
// Every change to a type's values bumps it. Format 1 files, from before layouts were versioned,
// hold 0 there, and their layout is told from what they hold. Later formats keep everything up
// to the type tag where it is, so a file of a newer game is still known for what it is.
// Numbers are little-endian. The payload is a sequence of values, each a kind byte and its data:
//   int: i32 | float: f32 | bool: one byte 0 or 1 | string, bytes: u32 length, then the bytes
//   | absent: nothing | array: u32 entry count, then that many values.
#pragma once

#include <cstddef>
#include <cstdint>

struct RecordFormat {
    static constexpr uint8_t MAGIC[8] = {0x89, 'O', 'M', 'B', 'R', 'E', 'C', 0x1A};
    static constexpr uint16_t VERSION = 2;
    // The layout version of format 1 files: not stated.
    static constexpr uint16_t UNSTATED_LAYOUT = 0;
    static constexpr size_t MAX_TYPE_LENGTH = 64;
    // Far above any saved match (a handful of PNG photos), far below what would hurt a phone.
    static constexpr size_t MAX_PAYLOAD_BYTES = size_t{64} << 20;
    static constexpr size_t HEADER_BYTES_BEFORE_TYPE = 8 + 2 + 2 + 1;
    static constexpr size_t MAX_FILE_BYTES =
        HEADER_BYTES_BEFORE_TYPE + MAX_TYPE_LENGTH + 4 + MAX_PAYLOAD_BYTES + 4;

    enum Kind : uint8_t {
        INT = 1,
        FLOAT = 2,
        BOOL = 3,
        STRING = 4,
        BYTES = 5,
        ABSENT = 6,
        ARRAY = 7
    };

    // A type tag is 1 to MAX_TYPE_LENGTH printable ASCII characters.
    static bool IsValidType(const char* text, size_t length)
    {
        if (length == 0 || length > MAX_TYPE_LENGTH) return false;
        for (size_t i = 0; i < length; ++i)
            if (text[i] < 0x21 || text[i] > 0x7E) return false;
        return true;
    }
};
