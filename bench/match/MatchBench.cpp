// What saving the match costs each time the turn passes: ten players with 480x480 photos, as a
// ratio to the floor of writing the same number of bytes atomically, measured in the same run.
// The thing to beat is encoding every photo again on every save. Also what the frame itself pays
// when the turn passes: the record built from the tokens and handed to the writer's thread.
//
//   match_bench [rounds] [saves per round]
#include "bench/support/FacePhoto.h"
#include "match/Player.h"
#include "match/SavedMatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/media/PngCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/system/BackgroundFileWriter.h"
#include "platform/system/File.h"
#include "scenes/BoardPieces.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int PLAYERS = 10;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double SecondsPerCall(int calls, const std::function<void()>& call)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    int saves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    Log::SetEcho(false);

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ombrelune-match-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::string savePath = (folder / "GameData.dat").string();
    const std::string floorPath = (folder / "Floor.dat").string();

    // Ten tokens as the board spawns them: each keeps the PNG bytes its photo came in.
    Engine engine(Engine::Settings{.fixedFrameSeconds = 1.0f / 60});
    std::vector<Ref<Player>> players;
    SceneManager::Register("Bench", [&players] {
        Prefab token = BoardPieces::TokenPrefab();
        for (int i = 0; i < PLAYERS; ++i) {
            Player* p = Instantiate(token)->GetComponent<Player>();
            p->playerName = "Player " + std::to_string(i + 1);
            players.push_back(p);
        }
    });
    engine.LoadSceneNow("Bench");
    size_t photoBytes = 0;
    for (int i = 0; i < PLAYERS; ++i) {
        Player* p = players[i].get();
        auto texture = FacePhoto(i);
        p->photo = Sprite::Create(texture);
        std::vector<uint8_t> png = PngCodec::Encode(*texture);
        photoBytes += png.size();
        p->KeepPhotoPng(std::move(png));
    }

    std::vector<uint8_t> sameSize = SavedMatch::FromPlayers(players, 3, 0, 1, "Standard").ToBytes();
    std::vector<double> save, floor, reencode, handOver;
    BackgroundFileWriter writer;
    for (int r = 0; r < rounds; ++r) {
        floor.push_back(SecondsPerCall(saves, [&] { File::WriteAllBytes(floorPath, sameSize); }));
        save.push_back(SecondsPerCall(
            saves, [&] { SavedMatch::Save(players, 3, 0, 1, "Standard", savePath); }));
        // What saving cost when every save encoded every photo again.
        reencode.push_back(SecondsPerCall(saves, [&] {
            GameData record = SavedMatch::FromPlayers(players, 3, 0, 1, "Standard");
            for (int i = 0; i < PLAYERS; ++i)
                record.photo[i] = PngCodec::Encode(*players[i]->photo->texture());
            File::WriteAllBytes(savePath, record.ToBytes());
        }));
        // The frame's part of a save off the frame; the disk work waits outside the timing.
        double frameSeconds = 0;
        for (int i = 0; i < saves; ++i) {
            frameSeconds += SecondsPerCall(1, [&] {
                SavedMatch::Save(writer, SavedMatch::FromPlayers(players, 3, 0, 1, "Standard"),
                                 savePath, {});
            });
            writer.Flush();
        }
        handOver.push_back(frameSeconds / saves);
    }

    double f = Median(floor), s = Median(save), e = Median(reencode), h = Median(handOver);
    std::printf("match_bench: %d players, %dx%d photos (%.0f KiB of PNG), file %.0f KiB, median of "
                "%d rounds x %d saves\n",
                PLAYERS, PHOTO_SIDE, PHOTO_SIDE, photoBytes / 1024.0, sameSize.size() / 1024.0,
                rounds, saves);
    std::printf("  floor: atomic write of the same bytes  %8.2f ms\n", f * 1e3);
    std::printf("  save (photos kept as PNG)              %8.2f ms   ratio %.2f\n", s * 1e3, s / f);
    std::printf("  save encoding every photo again        %8.2f ms   ratio %.2f\n", e * 1e3, e / f);
    std::printf(
        "  on the frame: record handed to the writer %5.2f ms   (%.0f %% of a 60 Hz frame)\n",
        h * 1e3, h * 60 * 100);

    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
