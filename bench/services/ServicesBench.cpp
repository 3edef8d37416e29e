// Costs of the app services, each as a ratio to a floor measured in the same run:
//   - a phrase lookup through Lang, against a bare hash-table find of the same keys;
//   - a language switch on the real first scene (every label and field reads its phrase
//     again), against one walk over the same objects that touches every label.
//
//   services_bench [--rounds N]
#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/Lang.h"
#include "services/TranslatedText.h"

#include "bench/support/BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

int main(int argc, char** argv)
{
    int rounds = RoundsFlag(argc, argv);
    Log::SetEcho(false);

    std::filesystem::path data =
        std::filesystem::temp_directory_path() / "ombrelune-services-bench";
    std::filesystem::create_directories(data);
    AppOptions options;
    options.headless = true;
    options.fixedDt = 1.0f / 60;
    options.dataDir = data.string();
    options.assetsDir = OMBRELUNE_BUILD_DATA;
    options.lang = "English";
    GameApp app(options);
    if (app.Open() != 0) return 1;
    app.engine().RunFrames(2);
    Lang& lang = *Lang::instance;

    // Lookups: every key of the table, in turn.
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::string> bare;
    for (const auto& [key, entry] : lang.Strings) {
        bare.emplace(key, entry.phrase->Form("other"));
        keys.push_back(key);
    }
    size_t sink = 0, k = 0;
    double lookup =
        Median(rounds, 200000, [&] { sink += lang.getString(keys[k++ % keys.size()]).size(); });
    double find = Median(rounds, 200000, [&] {
        auto it = bare.find(keys[k++ % keys.size()]);
        sink += std::string(it->second).size(); // the same copy getString hands out
    });
    Report("phrase lookup", lookup, find);

    // A language switch, against a walk that touches every label once.
    const char* languages[] = {"Polish", "Russian", "English"};
    size_t n = 0;
    double change = Median(rounds, 30, [&] { lang.ChangeLanguage(languages[n++ % 3]); });
    double walk = Median(rounds, 30, [&] {
        for (GameObject* obj : GameObject::AllInHierarchyOrder())
            if (auto* label = obj->GetComponent<TranslatedText>())
                if (auto* text = obj->GetComponent<Text>())
                    sink += text->text.size() + label->phraseName.size();
    });
    Report("language switch, first scene", change, walk);

    std::printf("(checksum %zu)\n", sink);
    std::filesystem::remove_all(data);
    return 0;
}
