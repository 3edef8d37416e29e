// Match records for the tests: a new match's, one as an earlier layout wrote it, and photos to
// put in them.
#pragma once

#include "match/GameData.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/system/Crc32.h"
#include "platform/system/RecordWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// A new match's record: names, fixed colours, everyone on the start field.
inline GameData Record(const std::vector<std::string>& names, int mode = 0)
{
    GameData record(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        record.playerName[i] = names[i];
        record.red[i] = 0.2f + 0.05f * static_cast<float>(i % 16);
        record.green[i] = 0.3f;
        record.blue[i] = 0.8f;
        record.alpha[i] = 1;
    }
    record.gameMode = mode;
    return record;
}

// A match record as an earlier layout wrote it, for Ann and Bob without photos, Ann to throw,
// mode 0: its members up to the game mode; the caller writes what that layout held after them.
inline RecordWriter EarlierMatchRecord(uint16_t layout, const std::vector<int>& fields,
                                       const std::string& map)
{
    const GameData old = Record({"Ann", "Bob"});
    RecordWriter record(GameData::RECORD_TYPE, layout);
    record.WriteStringArray(old.playerName);
    for (const auto* channel : {&old.red, &old.green, &old.blue, &old.alpha})
        record.WriteFloatArray(*channel);
    record.BeginArray(2);
    record.WriteAbsent();
    record.WriteAbsent();
    record.WriteIntArray(fields);
    record.WriteInt(1);
    record.WriteInt(0);
    record.WriteString(map);
    record.WriteInt(0);
    return record;
}

inline std::vector<uint8_t> PicturePng(int side, Color32 colour)
{
    Texture2D picture(side, side);
    picture.Fill(colour);
    picture.SetPixel32(0, 0, {1, 2, 3, 255}); // a corner to tell the rows apart
    return PngCodec::Encode(picture);
}

// The same picture with a text chunk after the header, which no encoder of ours writes: bytes
// that come back unchanged were kept, not encoded again.
inline std::vector<uint8_t> WithComment(std::vector<uint8_t> png, const std::string& comment)
{
    std::vector<uint8_t> chunk = {0, 0, 0, 0, 't', 'E', 'X', 't'};
    std::string data = std::string("Comment") + '\0' + comment;
    chunk.insert(chunk.end(), data.begin(), data.end());
    uint32_t length = static_cast<uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        chunk[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    uint32_t crc = Crc32::Compute({chunk.data() + 4, chunk.size() - 4});
    for (int i = 0; i < 4; ++i)
        chunk.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
    const size_t afterHeader = 8 + 25;
    png.insert(png.begin() + afterHeader, chunk.begin(), chunk.end());
    return png;
}
