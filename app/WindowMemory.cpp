/*
 * Keeps the window's settings in a typed record and checks them on the way back. Load and Save
 * must pass the same values in the same order, because the reads name no field; a change on one
 * side needs the other changed and LAYOUT raised.
 */
#include "app/WindowMemory.h"

#include "platform/core/Log.h"
#include "platform/system/File.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"

#include <algorithm>

namespace {
// The sizes --size accepts.
bool Plausible(int side)
{
    return side >= WindowMemory::SMALLEST_SIDE && side <= WindowMemory::LARGEST_SIDE;
}
} // namespace

std::optional<WindowSettings> WindowMemory::Load(const std::string& path)
{
    if (!File::Exists(path)) return std::nullopt;
    std::string error;
    if (auto record = RecordReader::Load(path, RECORD_TYPE, LAYOUT, &error)) {
        WindowSettings g;
        g.width = record->ReadInt();
        g.height = record->ReadInt();
        g.x = record->ReadInt();
        g.y = record->ReadInt();
        g.positioned = record->ReadBool();
        g.fullscreen = record->ReadBool();
        if (record->Finish() && Plausible(g.width) && Plausible(g.height)) return g;
        // An empty record error means the reading went well and a side failed Plausible, as a
        // width of 50 does against the smallest side, 64.
        error = record->error().empty() ? "the size is out of range" : record->error();
    }
    Log::Warning("The window's place " + path + " can't be used (" + error +
                 "); the window opens at its usual size");
    return std::nullopt;
}

void WindowMemory::Save(const std::string& path, const WindowSettings& g)
{
    RecordWriter record(RECORD_TYPE, LAYOUT);
    // Within what Load takes, however large the desktop was.
    record.WriteInt(std::clamp(g.width, SMALLEST_SIDE, LARGEST_SIDE));
    // A height of 40 is stored as 64; unclamped, Load would turn down the whole record, place and
    // fullscreen state included.
    record.WriteInt(std::clamp(g.height, SMALLEST_SIDE, LARGEST_SIDE));
    record.WriteInt(g.x);
    record.WriteInt(g.y);
    record.WriteBool(g.positioned);
    record.WriteBool(g.fullscreen);
    std::string error;
    if (!record.Save(path, &error))
        Log::Warning("The window's place can't be kept in " + path + ": " + error);
}
