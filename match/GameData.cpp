#include "match/GameData.h"

#include "platform/core/Log.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"

#include <cmath>

GameData::GameData(int players)
{
    size_t n = players > 0 ? static_cast<size_t>(players) : 0;
    playerName.assign(n, "");
    red.assign(n, 0);
    green.assign(n, 0);
    blue.assign(n, 0);
    alpha.assign(n, 0);
    photo.assign(n, std::nullopt);
    fieldNR.assign(n, 0);
}

// ---------------------------------------------------------------- file bytes

std::vector<uint8_t> GameData::ToBytes() const
{
    RecordWriter record(RECORD_TYPE);
    size_t photoBytes = 0;
    for (const auto& png : photo)
        if (png) photoBytes += png->size() + 8;
    record.Reserve(photoBytes + 1024);
    record.WriteStringArray(playerName);
    record.WriteFloatArray(red);
    record.WriteFloatArray(green);
    record.WriteFloatArray(blue);
    record.WriteFloatArray(alpha);
    record.BeginArray(photo.size());
    for (const auto& png : photo) {
        if (png)
            record.WriteBytes(*png);
        else
            record.WriteAbsent();
    }
    record.WriteIntArray(fieldNR);
    record.WriteInt(activePlayer);
    record.WriteInt(winnerId);
    record.WriteString(map);
    record.WriteInt(gameMode);
    return std::move(record).TakeBytes();
}

std::optional<GameData> GameData::FromBytes(std::vector<uint8_t> bytes, std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why;
    auto record = RecordReader::FromBytes(std::move(bytes), RECORD_TYPE, &why);
    if (!record) return fail(why);

    GameData data;
    data.playerName = record->ReadStringArray();
    data.red = record->ReadFloatArray();
    data.green = record->ReadFloatArray();
    data.blue = record->ReadFloatArray();
    data.alpha = record->ReadFloatArray();
    size_t photos = record->ReadArray();
    for (size_t i = 0; i < photos && record->ok(); ++i)
        data.photo.push_back(record->ReadOptionalBytes());
    data.fieldNR = record->ReadIntArray();
    data.activePlayer = record->ReadInt();
    data.winnerId = record->ReadInt();
    data.map = record->ReadString();
    data.gameMode = record->ReadInt();
    if (!record->Finish()) return fail("not a match record (" + record->error() + ")");

    if (std::string problem = data.Problem(); !problem.empty())
        return fail("an impossible match record: " + problem);
    return data;
}

// ---------------------------------------------------------------- checks

std::string GameData::Problem() const
{
    size_t n = playerName.size();
    if (n == 0) return "no players";
    if (red.size() != n || green.size() != n || blue.size() != n || alpha.size() != n ||
        photo.size() != n || fieldNR.size() != n)
        return "the per-player arrays have different lengths";
    if (activePlayer < 0 || static_cast<size_t>(activePlayer) >= n)
        return "active player " + std::to_string(activePlayer) + " of " + std::to_string(n);
    if (winnerId < 0 || static_cast<size_t>(winnerId) >= n)
        return "winner " + std::to_string(winnerId) + " of " + std::to_string(n);
    for (size_t i = 0; i < n; ++i) {
        if (fieldNR[i] < 0) return "player " + std::to_string(i) + " on a negative field";
        for (float channel : {red[i], green[i], blue[i], alpha[i]})
            if (!(channel >= 0 && channel <= 1))
                return "player " + std::to_string(i) + " has a colour channel outside 0..1";
    }
    return {};
}

int GameData::DropUnreadablePhotos()
{
    int dropped = 0;
    for (size_t i = 0; i < photo.size(); ++i) {
        if (!photo[i]) continue;
        Texture2D probe(1, 1);
        std::string why;
        if (PngCodec::Decode(*photo[i], probe, &why)) continue;
        std::string who = i < playerName.size() ? playerName[i] : std::to_string(i);
        Log::Warning("The saved photo of " + who + " is not a PNG picture (" + why +
                     "); the player goes on without a photo");
        photo[i].reset();
        ++dropped;
    }
    return dropped;
}
