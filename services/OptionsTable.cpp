/*
 * Keeps options in three maps from name to value (switches, levels and words) and turns them into
 * one binary record and back. The maps are written and read in the same fixed order, and older
 * layouts simply end sooner. Setters go through Store and report whether anything changed; getters
 * give the caller's default for an unknown key. MAX_ENTRIES limits each map separately, both when
 * storing and when reading.
 */
#include "services/OptionsTable.h"

#include "platform/system/RecordFormat.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"

#include <cmath>

namespace {
// Reads an array of name-value pairs into table; read(record) gives one value.
template <class Value, class Read>
void ReadPairs(RecordReader& record, std::map<std::string, Value>& table, Read read)
{
    size_t count = record.ReadArray(OptionsTable::MAX_ENTRIES);
    for (size_t i = 0; i < count && record.ok(); ++i) {
        // A size other than two that the reader itself accepts ends the loop. If the reader has
        // failed, the reads below run once more, but their result is not stored and the loop then
        // stops.
        if (record.ReadArray(2) != 2 && record.ok()) break;
        std::string key = record.ReadString();
        auto value = read(record);
        // A refused value skips only its own entry, and the ones after it still load. When a key
        // is repeated, the later value wins.
        if (record.ok() && value) table[key] = *value;
    }
}

template <class Value, class Write>
void WritePairs(RecordWriter& record, const std::map<std::string, Value>& table, Write write)
{
    record.BeginArray(table.size());
    // A std::map walks its keys in sorted order, so the entries come out the same whatever order
    // they were set in.
    for (const auto& [key, value] : table) {
        record.BeginArray(2);
        record.WriteString(key);
        write(record, value);
    }
}
template <class T>
T Lookup(const std::map<std::string, T>& table, const std::string& key, T defaultValue)
{
    auto it = table.find(key);
    return it != table.end() ? it->second : defaultValue;
}

// True when the table changed. A new key past MAX_ENTRIES is refused: the file could not be
// read back.
template <class T> bool Store(std::map<std::string, T>& table, const std::string& key, T value)
{
    if (table.size() >= OptionsTable::MAX_ENTRIES && !table.count(key)) return false;
    // try_emplace leaves an existing value alone, so the old one can still be compared before it
    // is overwritten. Storing true over true reports no change; a new key always counts as one.
    auto [it, added] = table.try_emplace(key, value);
    bool changed = added || it->second != value;
    it->second = value;
    return changed;
}
} // namespace

std::vector<uint8_t> OptionsTable::ToBytes() const
{
    RecordWriter record(RECORD_TYPE, LAYOUT);
    // FromBytes depends on this order, so the three calls can't be swapped without breaking
    // existing files.
    WritePairs(record, switches, [](RecordWriter& r, bool v) { r.WriteBool(v); });
    WritePairs(record, levels, [](RecordWriter& r, float v) { r.WriteFloat(v); });
    WritePairs(record, words, [](RecordWriter& r, const std::string& v) { r.WriteString(v); });
    return std::move(record).TakeBytes();
}

std::optional<OptionsTable> OptionsTable::FromBytes(std::vector<uint8_t> bytes, std::string* error,
                                                    bool* newer)
{
    std::string why;
    auto record = RecordReader::FromBytes(std::move(bytes), RECORD_TYPE, LAYOUT, &why, newer);
    if (!record) {
        if (error) *error = why;
        return std::nullopt;
    }
    OptionsTable table;
    ReadPairs(*record, table.switches,
              [](RecordReader& r) { return std::optional<bool>(r.ReadBool()); });
    // The switches have to be read before this: for an unstated layout, only the reader's position
    // after them tells whether levels follow.
    const uint16_t layout = record->layout();
    // A format 1 file with levels goes on after the switches; one without ends there.
    const bool levels =
        layout == RecordFormat::UNSTATED_LAYOUT ? record->ok() && !record->atEnd() : layout >= 2;
    if (levels)
        ReadPairs(*record, table.levels, [](RecordReader& r) {
            float v = r.ReadFloat();
            return std::isfinite(v) ? std::optional<float>(v) : std::nullopt;
        });
    // A stated layout of 2 brings levels and 3 adds words. A map the file lacks stays empty, so
    // its getters answer with their defaults.
    if (layout >= 3)
        ReadPairs(*record, table.words,
                  [](RecordReader& r) { return std::optional<std::string>(r.ReadString()); });
    // The table is handed out only when the whole record finishes well; a partly read one is
    // dropped.
    if (record->Finish()) return table;
    if (error)
        *error = record->error().empty() ? "an entry is not a name and a value" : record->error();
    return std::nullopt;
}

bool OptionsTable::IsNewerFile(const std::string& path)
{
    return RecordReader::IsNewer(path, RECORD_TYPE, LAYOUT);
}

bool OptionsTable::Get(const std::string& key, bool defaultValue) const
{
    return Lookup(switches, key, defaultValue);
}

float OptionsTable::GetLevel(const std::string& key, float defaultValue) const
{
    return Lookup(levels, key, defaultValue);
}

std::string OptionsTable::GetWord(const std::string& key, const std::string& defaultValue) const
{
    return Lookup(words, key, defaultValue);
}

bool OptionsTable::Set(const std::string& key, bool value)
{
    return Store(switches, key, value);
}

bool OptionsTable::SetLevel(const std::string& key, float value)
{
    // NaN differs even from itself, so Store would report a change each time it was set; refusing
    // it here also matches what FromBytes accepts.
    return std::isfinite(value) && Store(levels, key, value);
}

bool OptionsTable::SetWord(const std::string& key, const std::string& value)
{
    return Store(words, key, value);
}
