/*
 * Runs tasks on components across frames and checks where each wait resumes, how a task that
 * awaits another is carried on or stopped, and what ends a task early. The tasks and the lifecycle
 * methods of the component that runs them write to one shared journal; a test starts a task, runs
 * frames by hand and compares the lines. The journal is static and outlives every engine, so it is
 * cleared before each test, and again inside a test wherever only later lines should count. Frames
 * are fixed at 1/60 s, which lets game time be counted in frames.
 */
#include "Recorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Keep the dot in the prefix: "loop." matches "loop.0" and "loop.12", but not a line from a task
// whose name merely begins with "loop".
size_t CountStartingWith(const std::string& prefix)
{
    return std::count_if(Journal().begin(), Journal().end(),
                         [&](const std::string& s) { return s.starts_with(prefix); });
}

class FrameTaskTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Journal().clear();
        Log::SetEcho(false);
        engine.AddSubsystem<DrawMarker>();
    }
    // GoogleTest builds a new fixture for each test, so every test starts with its own engine and
    // no tasks from the one before.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 60}};
};

class Tasker : public Component {
  public:
    // Takes the name by value so that the coroutine keeps its own copy. Callers pass literals, and
    // a reference to the temporary string would dangle once the task is resumed in a later frame.
    FrameTask Steps(std::string name)
    {
        Note(name + ".1");
        co_await NextFrame();
        Note(name + ".2");
        co_await EndOfFrame();
        Note(name + ".3");
    }
    // Has no end of its own, so the tests can tell from its lines whether it is still being
    // resumed: one line when it starts and one for each resumption.
    FrameTask Forever(std::string name)
    {
        for (int i = 0;; ++i) {
            Note(name + "." + std::to_string(i));
            co_await NextFrame();
        }
    }
    FrameTask WaitFor(bool* flag)
    {
        // The condition captures the pointer, not the value, so it sees changes the test makes
        // later; the flag must outlive the task.
        co_await WaitWhile([flag] { return *flag; });
        Note("waited");
    }
    FrameTask Outer()
    {
        Note("outer.before");
        co_await Steps("inner");
        Note("outer.after");
    }
    // Throws after `framesFirst` frames.
    FrameTask Failing(int framesFirst)
    {
        // With 0 the loop is skipped and the exception comes out of the first segment, before the
        // task has ever waited; with 2 it comes after two resumptions.
        for (int i = 0; i < framesFirst; ++i)
            co_await NextFrame();
        Note("failing");
        throw std::runtime_error("the die fell off the table");
    }
    FrameTask Middle(int framesFirst)
    {
        co_await Failing(framesFirst);
        Note("middle.after");
    }
    // The outermost of three tasks: it awaits Middle, which awaits Failing. The line after its own
    // NextFrame would give away a task that was wrongly kept and resumed a frame later.
    FrameTask Top(int framesFirst)
    {
        co_await Middle(framesFirst);
        Note("top.after");
        co_await NextFrame();
        Note("top.later");
    }
    FrameTask Sleep(float s)
    {
        co_await Seconds(s);
        Note("woke at frame " + std::to_string(Time::frameCount()));
    }

  protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

TEST_F(FrameTaskTest, ResumesAtTheFramePointsItWaitsFor)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    engine.RunFrame(); // let Start pass
    Journal().clear();

    t->StartTask(t->Steps("task"));
    EXPECT_EQ(Journal(), std::vector<std::string>{"task.1"}) << "first segment runs at once";
    engine.RunFrame();
    // One frame shows all three points: NextFrame resumes after Update and before LateUpdate,
    // EndOfFrame only after Draw.
    const std::vector<std::string> expected = {"task.1",     "Update", "task.2",
                                               "LateUpdate", "Draw",   "task.3"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(FrameTaskTest, WaitWhileChecksAtOnce)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    bool busy = false;
    // No frame runs before the check below, so the task has to get past its condition within
    // StartTask.
    t->StartTask(t->WaitFor(&busy));
    EXPECT_EQ(Journal().back(), "waited") << "a false condition does not wait a frame";

    Journal().clear();
    busy = true;
    t->StartTask(t->WaitFor(&busy));
    engine.RunFrames(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waited"), 0);
    busy = false;
    engine.RunFrame();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waited"), 1);
}

TEST_F(FrameTaskTest, AwaitedTaskRunsInsideTheAwaitingOne)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    engine.RunFrame();
    Journal().clear();
    t->StartTask(t->Outer());
    engine.RunFrame();
    // The inner task ends after Draw, and the outer one goes on in that same step instead of
    // losing another frame.
    const std::vector<std::string> expected = {"outer.before", "inner.1", "Update",  "inner.2",
                                               "LateUpdate",   "Draw",    "inner.3", "outer.after"};
    EXPECT_EQ(Journal(), expected);
}

// A task that awaits another counts on it finishing; when it throws, the chain stops and the
// log says where.
class ThrowingChildTest : public FrameTaskTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThrowingChildTest, StopsEveryTaskAwaitingIt)
{
    const int framesFirst = GetParam();
    auto* t = GameObject::Create("Dice")->AddComponent<Tasker>();
    // Empties the log so that the message looked for below can only come from this run.
    Log::Clear();
    TaskId id = t->StartTask(t->Top(framesFirst));
    // Three frames more than the failure needs, so a task that wrongly survived would have time to
    // write its line. For 2 that makes five frames.
    engine.RunFrames(framesFirst + 3);

    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "failing"), 1);
    for (const char* after : {"middle.after", "top.after", "top.later"})
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), after), 0) << after;
    EXPECT_TRUE(Log::Contains(
        "A frame task on 'Dice' failed: the die fell off the table; the tasks awaiting it stop too",
        LogLevel::Error));
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
    if (framesFirst == 0) {
        EXPECT_EQ(id, 0u) << "a task that failed at once has no id";
    }
}

// The two values take different paths: 0 throws while StartTask is still running the first
// segment, 2 throws when a later frame resumes the task.
INSTANTIATE_TEST_SUITE_P(Throwing, ThrowingChildTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("AtOnce")
                                                    : std::string("AfterFrames");
                         });

TEST_F(FrameTaskTest, ThrowingTaskLeavesTheOthersRunning)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    t->StartTask(t->Forever("loop"));
    t->StartTask(t->Failing(1));
    // The failing task throws in the first of these frames. The loop must then still write exactly
    // one line in the single frame that is counted.
    engine.RunFrames(3);
    Journal().clear();
    engine.RunFrame();
    EXPECT_EQ(CountStartingWith("loop."), 1u);
    EXPECT_EQ(engine.tasks().runningCount(), 1u);
}

TEST_F(FrameTaskTest, SecondsCountGameTime)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    // The frame number is part of the line looked for, so waking a frame early or late gives a
    // count of 0. Running 40 frames leaves ten to spare.
    int startFrame = Time::frameCount();
    t->StartTask(t->Sleep(0.5f));
    engine.RunFrames(40);
    // 0.5 s at 60 fps: 30 frames later.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(),
                         "woke at frame " + std::to_string(startFrame + 30)),
              1);
}

struct OwnerCase {
    const char* what;
    bool switchObjectOff;
    bool disableComponent;
    bool keepsRunning;
};

class TaskOwnerTest : public FrameTaskTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(TaskOwnerTest, StopsWithItsOwnersObjectOnly)
{
    const OwnerCase& c = GetParam();
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    t->StartTask(t->Forever("loop"));
    engine.RunFrame();
    if (c.switchObjectOff) t->gameObject().SetActive(false);
    if (c.disableComponent) t->SetEnabled(false);
    // Clears the lines written up to here, so that whatever is counted below was written after the
    // switch.
    Journal().clear();
    engine.RunFrames(2);
    // Switching the object on again tells a stopped task from a paused one: a paused loop would
    // start writing again in the next two frames.
    if (c.switchObjectOff) t->gameObject().SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(CountStartingWith("loop.") > 0, c.keepsRunning) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Owner, TaskOwnerTest,
                         ::testing::Values(OwnerCase{"object switched off", true, false, false},
                                           OwnerCase{"only the component disabled", false, true,
                                                     true},
                                           OwnerCase{"left alone", false, false, true}));

TEST_F(FrameTaskTest, TaskDefinedByOneComponentRunsOnItsStarter)
{
    auto* definer = GameObject::Create("Definer")->AddComponent<Tasker>();
    auto* owner = GameObject::Create("Owner")->AddComponent<Tasker>();
    // The coroutine belongs to one component's method but is started on another, and the starter
    // is the one whose object decides how long it lives.
    owner->StartTask(definer->Forever("borrowed"));
    engine.RunFrame();

    definer->gameObject().SetActive(false);
    Journal().clear();
    engine.RunFrame();
    // StartTask wrote "borrowed.0" and the first frame "borrowed.1", so the frame after the
    // definer was switched off must write number 2.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "borrowed.2"), 1)
        << "the definer's object does not matter";

    owner->gameObject().SetActive(false);
    Journal().clear();
    engine.RunFrames(2);
    EXPECT_EQ(CountStartingWith("borrowed."), 0u) << "the owner's object switched off stops it";
}

TEST_F(FrameTaskTest, DestroyedOwnerStopsItsTasks)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    t->StartTask(t->Forever("loop"));
    Object::Destroy(&t->gameObject());
    // Destruction takes effect at the end of the frame, so the task may still write in this one;
    // the journal is cleared only afterwards.
    engine.RunFrame();
    Journal().clear();
    engine.RunFrames(2);
    EXPECT_EQ(CountStartingWith("loop."), 0u);
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

} // namespace
