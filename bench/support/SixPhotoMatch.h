// The saved match the photo benchmarks resume: six players (or as many as asked) along the
// Standard board, each with a face-like photo.
#pragma once

#include "bench/support/FacePhoto.h"
#include "match/GameData.h"
#include "platform/media/PngCodec.h"

#include <fstream>
#include <string>
#include <vector>

constexpr int SIX_PHOTO_PLAYERS = 6;

// Writes the record to path and gives the bytes its photos take as PNG.
inline size_t WriteSixPhotoMatch(const std::string& path, int players = SIX_PHOTO_PLAYERS)
{
    GameData record(players);
    size_t photoBytes = 0;
    for (int i = 0; i < players; ++i) {
        record.playerName[i] = "Player " + std::to_string(i + 1);
        record.red[i] = 0.075f * static_cast<float>(i);
        record.green[i] = 0.5f;
        record.blue[i] = 1 - 0.075f * static_cast<float>(i);
        record.alpha[i] = 1;
        record.fieldNR[i] = 2 * i + 1;
        record.photo[i] = PngCodec::Encode(*FacePhoto(i));
        photoBytes += record.photo[i]->size();
    }
    record.activePlayer = 2;
    std::vector<uint8_t> bytes = record.ToBytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return photoBytes;
}
