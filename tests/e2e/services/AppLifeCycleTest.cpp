// The app's life cycle on the real program: SDL's background, foreground and device-reset
// events pushed into its queue reach the game through the same event pump a phone would use.
#include "ServicesApp.h"

#include "platform/media/AudioSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/File.h"
#include "services/OptionsTable.h"
#include "services/Overseer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The event only waits in SDL's queue, so each test runs a frame after this to have it handled.
// SDL_PushEvent gives 1 when queued, 0 when an event filter drops it and a negative number on
// error; the assert ends this helper, not the calling test.
void Push(uint32_t type)
{
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A missing file, one that does not parse and a table without the entry all read as false, so only
// a true result proves the option was written.
bool MutedOnFile(const std::string& path)
{
    auto bytes = File::ReadAllBytes(path);
    auto table = bytes ? OptionsTable::FromBytes(std::move(*bytes)) : std::nullopt;
    return table && table->Get("audio_muted", false);
}

} // namespace

TEST(AppLifeCycle, GoingToTheBackgroundWritesTheChangedOptionsAndPausesTheSound)
{
    DataFolder data;
    ServicesApp app(data);
    ASSERT_TRUE(app.opened);
    app.Frames(1);
    Overseer::SetOption("audio_muted", true);
    AudioBackend& sound = app.engine().GetSubsystem<AudioSystem>()->backend();

    Push(SDL_APP_WILLENTERBACKGROUND);
    app.Frames(1);
    EXPECT_TRUE(MutedOnFile(data / "Options.dat")) << "a backgrounded app may be ended unasked";
    EXPECT_TRUE(sound.isPaused());

    Push(SDL_APP_DIDENTERFOREGROUND);
    app.Frames(1);
    EXPECT_FALSE(sound.isPaused());
}

TEST(AppLifeCycle, GoingToTheBackgroundWithNothingChangedWritesNothing)
{
    DataFolder data;
    ServicesApp app(data);
    app.Frames(1);
    Push(SDL_APP_WILLENTERBACKGROUND);
    app.Frames(1);
    // The data folder is new for this test, so the file's mere existence would mean a write.
    EXPECT_FALSE(File::Exists(data / "Options.dat"));
}

TEST(AppLifeCycle, ALostGraphicsDeviceGetsEveryTextureAgainAndDrawsTheSameFrame)
{
    // A new app for each kind of reset keeps the upload counts of one from reaching the other.
    for (uint32_t reset : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        DataFolder data;
        ServicesApp app(data);
        app.Frames(3);
        RenderSystem* render = app.engine().GetSubsystem<RenderSystem>();
        ASSERT_NE(render, nullptr);
        // Switched on before the next frame, which is the one read back as the reference picture.
        render->SetKeepsLastFrame(true);
        app.Frames(1);
        Texture2D before(1, 1), after(1, 1);
        ASSERT_TRUE(render->LastFrame(before));
        // Taken after the picture settles; the steady frame below shows that later growth comes
        // from the reset.
        uint64_t uploads = render->device().uploadCount();
        app.Frames(1);
        EXPECT_EQ(render->device().uploadCount(), uploads) << "a steady frame uploads nothing";

        Push(reset);
        app.Frames(1);
        EXPECT_GT(render->device().uploadCount(), uploads) << "textures are uploaded again";
        ASSERT_TRUE(render->LastFrame(after));
        // Must hold first: std::equal below gets no end for the second range.
        ASSERT_EQ(before.pixels().size(), after.pixels().size());
        EXPECT_TRUE(
            std::equal(before.pixels().begin(), before.pixels().end(), after.pixels().begin()));
    }
}
