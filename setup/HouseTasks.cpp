/*
 * Keeps a list of short texts as a versioned record on disk and turns it to and from XML. Save and
 * Load share the record type and layout, ToXml and FromXml the element names, so each pair has to
 * change together. Both readers take a list whole or not at all: one bad entry and Load gives an
 * empty list, while FromXml leaves its target as it was. Tidied does the trimming for both, but
 * Load compares texts with Clean, which also cuts, and the import uses Tidied alone so that it can
 * refuse a long text instead of shortening it.
 */
#include "setup/HouseTasks.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/Utf8.h"
#include "platform/system/File.h"
#include "platform/system/RecordReader.h"
#include "platform/system/RecordWriter.h"
#include "platform/system/XmlDocument.h"

#include <filesystem>
#include <system_error>

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One pass over the input, so an ampersand written here is not escaped again: "R&B" becomes
// "R&amp;B". Quotes stay as they are, because the text goes between tags and not into an
// attribute.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Next to the damaged file, never over an earlier copy.
void KeepAside(const std::string& path)
{
    if (File::IsReadOnly(path)) return; // another copy's file: not ours to move
    std::string aside = path + ".damaged";
    // Tries ".damaged", then ".damaged-2", ".damaged-3" and so on until a name is free, since
    // rename may replace a file already there.
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = path + ".damaged-" + std::to_string(n);
    // With an error_code a failed rename is logged and not thrown, so Load still returns its empty
    // list.
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) Log::Warning("The damaged file couldn't be moved aside: " + error.message());
}
} // namespace

std::string HouseTasks::Path()
{
    return Application::persistentDataPath() + FILE_NAME;
}

std::string HouseTasks::Clean(std::string_view text)
{
    return std::string(Utf8::Truncate(Tidied(text), TEXT_LIMIT));
}

std::string HouseTasks::Tidied(std::string_view text)
{
    // Sanitized first: in valid UTF-8 the bytes of a longer character are all 0x80 or above, so
    // the byte comparisons below can't hit the middle of one.
    std::string clean = Utf8::Sanitize(text);
    for (char& c : clean)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // "\n Sing\tlow \n" is 12 bytes with two blanks at each end by now: a stops at 2, b at 10, and
    // 8 bytes remain, "Sing low". In a text of blanks a reaches b and the result is empty.
    size_t a = 0, b = clean.size();
    while (a < b && IsBlank(clean[a]))
        ++a;
    while (b > a && IsBlank(clean[b - 1]))
        --b;
    return clean.substr(a, b - a);
}

HouseTasks HouseTasks::Load(const std::string& path, std::string* warning, bool* newer)
{
    HouseTasks list;
    // Reset before the first return, so the caller can read it after any outcome. The warning is
    // written just on trouble, so the caller hands in an empty string.
    if (newer) *newer = false;
    if (!File::Exists(path)) return list;
    std::string error;
    bool fromNewerGame = false;
    if (auto record = RecordReader::Load(path, RECORD_TYPE, LAYOUT, &error, &fromNewerGame)) {
        const size_t count = record->ReadArray();
        // The count comes from the file, so the loop is bounded by MOST_TASKS whatever it says,
        // and it ends at the first failed read.
        for (size_t i = 0; i < count && i < MOST_TASKS && record->ok(); ++i) {
            std::string task = record->ReadString();
            // A stored text must equal its own cleaned form: "  Dance" would clean to "Dance" and
            // is refused. Reading goes on after a refusal, so the error names the last bad task,
            // counted from 1.
            if (record->ok() && Clean(task) == task && !task.empty())
                list.tasks.push_back(std::move(task));
            else if (record->ok())
                error = "task " + std::to_string(i + 1) + " is not a task of ours";
        }
        if (count > MOST_TASKS) error = "too many tasks";
        // The tasks gathered so far are dropped if any check failed. The record's own error is
        // used below when no reason was set here.
        if (record->Finish() && error.empty()) return list;
        if (error.empty()) error = record->error();
    }
    // Has to come before KeepAside, which would rename a file that the newer game still needs
    // under its own name.
    if (fromNewerGame) {
        const std::string why = "Our tasks in " + path + " were " +
                                std::string(RecordReader::NEWER_VERSION) +
                                "; the list starts empty and the file stays as it is";
        Log::Warning(why);
        if (warning) *warning = why;
        if (newer) *newer = true;
        return {};
    }
    const std::string why = "Our tasks in " + path + " can't be read (" + error +
                            "); the list starts empty and the file is kept beside it";
    Log::Warning(why);
    if (warning) *warning = why;
    // Once moved, the file is no longer found at this path, so the next Load returns an empty list
    // without a warning.
    KeepAside(path);
    return {};
}

bool HouseTasks::Save(const std::string& path, std::string* error) const
{
    // Never a file that Load would refuse.
    if (tasks.size() > MOST_TASKS) {
        if (error) *error = "more than " + std::to_string(MOST_TASKS) + " tasks";
        return false;
    }
    // Load reads this back with ReadArray and one ReadString per task. The texts are written as
    // they stand, so callers clean them first.
    RecordWriter record(RECORD_TYPE, LAYOUT);
    record.WriteStringArray(tasks);
    return record.Save(path, error);
}

std::string HouseTasks::ToXml() const
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tasks>\n";
    for (const std::string& task : tasks)
        xml += "  <task>" + Escaped(task) + "</task>\n";
    return xml + "</tasks>\n";
}

namespace {
// Why an element of the list is no task, or "" with the task it holds; before tasks came first.
std::string TaskProblem(const XmlNode& node, size_t before, std::string& task)
{
    if (node.name() != "task") return "unknown element <" + node.name() + "> (a list holds <task>)";
    // Tested on the raw text, because Tidied returns valid UTF-8 and would hide the bad bytes.
    if (!Utf8::IsValid(node.text())) return "the task is not UTF-8";
    task = HouseTasks::Tidied(node.text());
    if (task.empty()) return "the task is empty";
    if (Utf8::CodePointCount(task) > HouseTasks::TEXT_LIMIT)
        return "the task is longer than " + std::to_string(HouseTasks::TEXT_LIMIT) + " characters";
    // The 10000th task comes with before at 9999 and passes; the next one is refused.
    if (before >= HouseTasks::MOST_TASKS)
        return "more than " + std::to_string(HouseTasks::MOST_TASKS) + " tasks";
    return {};
}
} // namespace

bool HouseTasks::FromXml(std::string_view xml, HouseTasks& out, std::string& problem)
{
    XmlDocument doc;
    XmlDocument::Error error;
    if (!doc.Parse(xml, &error)) {
        problem = "line " + std::to_string(error.line) + ": not well-formed XML: " + error.message;
        return false;
    }
    const XmlNode& root = *doc.root();
    if (root.name() != "tasks") {
        problem = "line " + std::to_string(root.line()) + ": the document element must be <tasks>";
        return false;
    }
    // Filled apart from out and moved over at the end, so an import that fails halfway changes
    // nothing for the caller.
    HouseTasks read;
    for (const XmlNode& node : root.children()) {
        std::string task;
        if (std::string why = TaskProblem(node, read.tasks.size(), task); !why.empty()) {
            problem = "line " + std::to_string(node.line()) + ": " + why;
            return false;
        }
        read.tasks.push_back(std::move(task));
    }
    out = std::move(read);
    return true;
}
