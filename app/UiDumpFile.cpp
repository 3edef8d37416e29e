/*
 * After a frame, turns the visible widgets into JSON and replaces the file if the text differs
 * from the last one committed. EndFrame relies on the scene name BeginFrame stored. WriteNow
 * ignores both the scene check and the interval.
 */
#include "app/UiDumpFile.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/ui/UiSnapshot.h"

#include <span>

UiDumpFile::UiDumpFile(std::string p) : path(std::move(p)) {}

bool UiDumpFile::BeginFrame()
{
    frameScene = SceneManager::GetActiveScene().name;
    return true;
}

void UiDumpFile::EndFrame()
{
    // A scene loaded during this frame has not had its first frame yet: its labels and layout
    // settle in the next one.
    if (SceneManager::GetActiveScene().name != frameScene) return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastLook < INTERVAL) return;
    // Set before the write, so an unchanged or failed dump also waits 200 ms for its next look.
    lastLook = now;
    WriteNow();
}

void UiDumpFile::WriteNow()
{
    std::string dump = UiSnapshot::ToJson(SceneManager::GetActiveScene().name,
                                          UiSnapshot::VisibleWidgets(Screen::pixelsPerPoint()));
    if (dump == written) return;
    AtomicFileWriter writer(path);
    std::string error;
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(dump.data()), dump.size());
    if (!writer.Write(bytes, &error) || !writer.Commit(&error)) {
        if (!warned) Log::Warning("The widget dump " + path + " can't be written: " + error);
        warned = true;
        return;
    }
    // Kept only after a commit: after a failure the next look tries again.
    written = std::move(dump);
}
