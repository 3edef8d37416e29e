/*
 * Moves messages between the phone server and the scene, once per frame in each direction.
 * BeginFrame drains the server's events into the room, which checks them against the table last
 * set and returns actions; the scene collects those with TakeActions and sets a new table;
 * EndFrame shows that table to the room and sends what the room has queued. Open and Close bracket
 * all this, and both empty the room so that nothing passes from one session to the next.
 */
#include "phones/Phones.h"

#include "match/PlayerPalette.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/net/JsonMessage.h"
#include "platform/net/LocalAddress.h"
#include "platform/system/File.h"
#include "services/Lang.h"

#include <cstdio>
#include <random>

namespace {
// The page's files and how a browser should take them.
struct PageFile {
    const char* name; // as served; "" is the page
    const char* file; // in the data folder's page folder
    const char* type;
};
constexpr PageFile PAGE_FILES[] = {
    {"", "index.html", "text/html; charset=utf-8"},
    {"phone.css", "phone.css", "text/css; charset=utf-8"},
    {"phone.js", "phone.js", "text/javascript; charset=utf-8"},
};
// The largest file of the page; ours are a few kilobytes.
constexpr size_t MAX_PAGE_FILE_BYTES = size_t{256} << 10;

// The page's words, in the game's language, by the names the page knows them by.
constexpr std::pair<const char*, const char*> PAGE_PHRASES[] = {
    {"title", "PhoneJoinTitle"},
    {"name", "PlayerName"},
    {"colour", "PhoneColour"},
    {"selfie", "PhoneSelfie"},
    {"join", "PhoneJoin"},
    {"swipe", "PhoneSwipeHere"},
    {"done", "Done"},
    {"lost", "PhoneLost"},
    {"wait", "PhoneWaitForMatch"},
    {"who", "PhoneWhoAreYou"},
    {"noSeat", "PhoneNoFreeSeat"},
    {"scanAgain", "PhoneScanAgain"},
    {"elsewhere", "PhoneElsewhere"},
    {"startClock", "StartClock"},
    {"timeUp", "TimeUp"},
};

std::string Hex(const Color& c)
{
    // Room for '#', six digits and the closing zero, which holds for channels in 0..1. Each is
    // rounded to the nearest byte: (1, 0.5, 0) gives 255, 128, 0 and so "#ff8000".
    char text[8];
    auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}
} // namespace

// Nothing listens yet: the settings are only kept until Open uses them.
Phones::Phones(Settings s) : settings(std::move(s)) {}

Phones::~Phones()
{
    server.Stop();
}

Phones* Phones::Of()
{
    Engine* engine = Engine::current();
    return engine ? engine->GetSubsystem<Phones>() : nullptr;
}

std::string Phones::NewRoomCode()
{
    // From the system's source, not the game's seeded chance: anyone may know the seed.
    std::random_device device;
    const std::string letters = ROOM_LETTERS;
    std::string code;
    // The remainder keeps the index inside the 31 letters: a draw of 40 gives 9, which is K.
    for (size_t i = 0; i < ROOM_LENGTH; ++i)
        code += letters[device() % letters.size()];
    return code;
}

std::vector<PhoneServer::File> Phones::PageFiles() const
{
    std::vector<PhoneServer::File> files;
    for (const PageFile& page : PAGE_FILES) {
        const std::string path = Application::AssetPath(std::string(PAGE_FOLDER) + "/" + page.file);
        std::string why;
        auto bytes = File::ReadAllBytes(path, &why, MAX_PAGE_FILE_BYTES);
        // A file that can't be read, or is over the limit, is left out with a warning. The others
        // are still served, and Open doesn't fail for it.
        if (!bytes) {
            Log::Warning("Phones: the page's file " + path + " can't be read: " + why);
            continue;
        }
        files.push_back({page.name, page.type, std::string(bytes->begin(), bytes->end())});
    }
    return files;
}

bool Phones::Open()
{
    if (server.running()) return true;
    // The waker is set before the server starts, so it is in place for the first event. Without an
    // input system the server goes without one.
    if (auto* input = Engine::Get().GetSubsystem<InputSystem>()) server.SetWake(input->Waker());
    const std::string code = NewRoomCode();
    // On failure the room and the link are left untouched, and the reason stays in error for
    // lastError.
    if (!server.Start(settings.listenAddress, settings.port, code, PageFiles(), settings.limits,
                      &error)) {
        Log::Warning("Phones can't join: " + error);
        return false;
    }
    error.clear();
    room.Clear();
    // Messages still queued belong to connections of an earlier session, so they are taken and
    // dropped, before Greet sets the new greeting.
    room.TakeOutgoing();
    Greet();
    const std::string host =
        settings.shownAddress.empty() ? LocalAddress::Find() : settings.shownAddress;
    // The port is asked of the server, not the settings, where 0 means any free one.
    link = "http://" + host + ":" + std::to_string(server.port()) + "/" + code + "/";
    // The room code is on the screen for all to see; it keeps out those who can't see it. The
    // phones' own secrets are never said.
    Log::Info("Phones: join at " + link);
    return true;
}

void Phones::Greet()
{
    std::vector<std::string> colours;
    for (const Color& c : PlayerPalette::COLORS)
        colours.push_back(Hex(c));
    JsonMessage words;
    // A phrase the language lacks is sent as its key, so the page gets some text for every name.
    for (const auto& [name, key] : PAGE_PHRASES)
        words.Set(name, Lang::HasPhrase(key) ? Lang::Phrase(key) : std::string(key));
    // Kept for EndFrame, which compares it with the current phrase to notice a change of language.
    greetedJoin = Lang::HasPhrase("PhoneJoin") ? Lang::Phrase("PhoneJoin") : std::string();
    JsonMessage hello;
    hello.Set("type", "hello").Set("colours", colours).Set("words", words);
    room.SetGreeting(hello.Text());
}

void Phones::Close()
{
    if (!server.running()) return;
    server.Stop();
    room.Clear();
    room.TakeOutgoing();
    // Actions not yet taken go too, so a scene can't act for a phone that has been forgotten.
    actions.clear();
    link.clear();
    Log::Info("Phones: no longer listening");
}

std::vector<PhoneRoom::Action> Phones::TakeActions()
{
    std::vector<PhoneRoom::Action> taken;
    // The swap leaves the queue empty, so no action is handed out twice.
    taken.swap(actions);
    return taken;
}

bool Phones::BeginFrame()
{
    if (!server.running()) return true;
    events.clear();
    server.Drain(events);
    for (PhoneServer::Event& e : events) {
        switch (e.kind) {
        case PhoneServer::Event::Kind::Opened:
            room.Opened(e.connection);
            break;
        case PhoneServer::Event::Kind::Closed:
            room.Closed(e.connection);
            break;
        case PhoneServer::Event::Kind::Note:
            Log::Info("Phones: " + e.data);
            break;
        case PhoneServer::Event::Kind::Text:
        case PhoneServer::Event::Kind::Binary: {
            const bool binary = e.kind == PhoneServer::Event::Kind::Binary;
            // The table here is the one the scene set in an earlier frame, so whoever takes an
            // action must check that it still fits.
            for (PhoneRoom::Action& a : room.Receive(e.connection, binary, e.data, table))
                actions.push_back(std::move(a));
            break;
        }
        }
    }
    // Events that yield no action, such as a closed connection, can still change what is on the
    // screen, while NextFrameNeed looks only at actions.
    if (!events.empty()) Engine::Get().RequestFrameIn(0);
    return true;
}

void Phones::EndFrame()
{
    if (!server.running()) return;
    // The page's words follow the game's language; asked only while phones may be in.
    if (Lang::HasPhrase("PhoneJoin") && Lang::Phrase("PhoneJoin") != greetedJoin) Greet();
    room.Show(table);
    for (PhoneRoom::Outgoing& out : room.TakeOutgoing()) {
        if (out.close)
            server.Close(out.connection);
        else
            server.Send(out.connection, std::move(out.text));
    }
}

FrameNeed Phones::NextFrameNeed() const
{
    // Actions nobody has taken yet keep the frames coming.
    return actions.empty() ? FrameNeed::Rest : FrameNeed::Now;
}
