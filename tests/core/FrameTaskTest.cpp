/*
 * Runs coroutine tasks on a real Engine and checks at which point of a frame they resume and what
 * ends them. The coroutines write each step into a shared journal, next to the notes from Update,
 * LateUpdate and drawing, so the order of the entries shows when a step ran. Tests start a task,
 * run a known number of frames, often clear the journal after a change, and then look at what is
 * still being written. The later cases start one component's coroutine from another and destroy or
 * switch off either side.
 */
#include "Recorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <stdexcept>
#include <tuple>

namespace {

// Counts by prefix because looping tasks number their steps, as in "loop.0" and "loop.1"; a test
// usually cares whether a task still steps, not which number it has reached.
size_t CountStartingWith(const std::string& prefix)
{
    return std::count_if(Journal().begin(), Journal().end(),
                         [&](const std::string& s) { return s.starts_with(prefix); });
}

class FrameTaskTest : public ::testing::Test {
  protected:
    // The journal is shared by all the tests here, so it is emptied before each. DrawMarker adds
    // the "Draw" entry that shows whether a step ran before or after drawing.
    void SetUp() override
    {
        Journal().clear();
        Log::SetEcho(false);
        engine.AddSubsystem<DrawMarker>();
    }
    // With a fixed frame of 1/60 s, game time depends on the number of frames run and not on the
    // machine, which the test of Seconds relies on.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 1.0f / 60}};
};

// Its Update and LateUpdate write to the journal too, so whole-journal comparisons include them,
// and tests that care only for the task count its own entries instead.
class Tasker : public Component {
  public:
    // The name is taken by value so that the coroutine frame owns a copy. Callers pass
    // temporaries, and a reference would dangle after the first co_await.
    FrameTask Steps(std::string name)
    {
        Note(name + ".1");
        co_await NextFrame();
        Note(name + ".2");
        co_await EndOfFrame();
        Note(name + ".3");
    }
    FrameTask Forever(std::string name)
    {
        for (int i = 0;; ++i) {
            Note(name + "." + std::to_string(i));
            co_await NextFrame();
        }
    }
    FrameTask WaitFor(bool* flag)
    {
        // The condition captures a pointer and reads the flag afresh at each check, so the
        // caller's flag must live as long as the task waits.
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
        // With 0 the loop never suspends, so the exception is thrown while StartTask is still
        // running the first segment; with 2 it comes at the second resume.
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
    // Sits two levels above the throw. The note after a further NextFrame would show a chain that
    // wrongly went on a frame late.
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
    // "task.1" was noted by StartTask, before the frame. NextFrame then resumes between Update and
    // LateUpdate, and EndOfFrame resumes after Draw.
    const std::vector<std::string> expected = {"task.1",     "Update", "task.2",
                                               "LateUpdate", "Draw",   "task.3"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(FrameTaskTest, WaitWhileChecksAtOnce)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    bool busy = false;
    t->StartTask(t->WaitFor(&busy));
    EXPECT_EQ(Journal().back(), "waited") << "a false condition does not wait a frame";

    Journal().clear();
    busy = true;
    t->StartTask(t->WaitFor(&busy));
    // The flag stays true for three frames and the task must stay silent; once it is false, a
    // single frame is enough to finish it. Entries are counted, not compared, because Update fills
    // the journal meanwhile.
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
    // The inner task's first segment runs inside StartTask, straight after "outer.before". Its
    // last segment runs after Draw, and the outer task goes on at that same point without waiting
    // another frame.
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
    Log::Clear();
    TaskId id = t->StartTask(t->Top(framesFirst));
    // Three frames follow the one that throws (for 2, frames 3 to 5 of 5), time enough for
    // "top.later" to appear if any awaiting task had survived.
    engine.RunFrames(framesFirst + 3);

    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "failing"), 1);
    for (const char* after : {"middle.after", "top.after", "top.later"})
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), after), 0) << after;
    EXPECT_TRUE(Log::Contains(
        "A frame task on 'Dice' failed: the die fell off the table; the tasks awaiting it stop too",
        LogLevel::Error));
    // The awaiting tasks must be removed as well as silent; one left suspended would still be
    // counted here.
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
    if (framesFirst == 0) {
        EXPECT_EQ(id, 0u) << "a task that failed at once has no id";
    }
}

INSTANTIATE_TEST_SUITE_P(Throwing, ThrowingChildTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("AtOnce")
                                                    : std::string("AfterFrames");
                         });

TEST_F(FrameTaskTest, ThrowingTaskLeavesTheOthersRunning)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    t->StartTask(t->Forever("loop"));
    // Fails in the first of the three frames. The journal is then cleared, and one more frame must
    // bring exactly one step from the loop that was started before it.
    t->StartTask(t->Failing(1));
    engine.RunFrames(3);
    Journal().clear();
    engine.RunFrame();
    EXPECT_EQ(CountStartingWith("loop."), 1u);
    EXPECT_EQ(engine.tasks().runningCount(), 1u);
}

TEST_F(FrameTaskTest, SecondsCountGameTime)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    int startFrame = Time::frameCount();
    t->StartTask(t->Sleep(0.5f));
    // The wake-up note carries its frame number, so waking a frame early or late fails the test;
    // the ten frames beyond the expected thirty let a late one happen.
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

// The journal is cleared after the change, so only later steps count. The object is switched on
// again before the check, which also proves that a stopped task does not come back with its
// object; disabling the component alone must not stop it.
TEST_P(TaskOwnerTest, StopsWithItsOwnersObjectOnly)
{
    const OwnerCase& c = GetParam();
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    t->StartTask(t->Forever("loop"));
    engine.RunFrame();
    if (c.switchObjectOff) t->gameObject().SetActive(false);
    if (c.disableComponent) t->SetEnabled(false);
    Journal().clear();
    engine.RunFrames(2);
    if (c.switchObjectOff) t->gameObject().SetActive(true);
    engine.RunFrames(2);
    EXPECT_EQ(CountStartingWith("loop.") > 0, c.keepsRunning) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Owner, TaskOwnerTest,
                         ::testing::Values(OwnerCase{"object switched off", true, false, false},
                                           OwnerCase{"only the component disabled", false, true,
                                                     true},
                                           OwnerCase{"left alone", false, false, true}));

// A component's coroutine started from another component runs on both. Every step reads the
// definer's own fields, so a step after it was destroyed would read freed memory (the asan
// preset runs these cases too).
class Definer : public Component {
  public:
    FrameTask Counting()
    {
        for (;;) {
            Note(gameObject().name() + "." + std::to_string(++steps));
            co_await NextFrame();
        }
    }
    // Counting never returns, so the note after it can appear only if the outer frame were resumed
    // after its inner one had been dropped.
    FrameTask CountingThenDone()
    {
        co_await Counting();
        Note("never: Counting loops for ever");
    }
    int steps = 0;
};

class Starter : public Component {
  public:
    // The starter's own task awaiting the definer's: the chain holds both frames.
    FrameTask Awaiting(Definer& d)
    {
        co_await d.Counting();
        Note("starter.after");
    }
};

// Destroying and switching off act on the whole GameObject; DisableDefinerOnly disables just the
// component and is expected to leave the task running.
enum class Change {
    None,
    DestroyDefiner,
    SwitchDefinerOff,
    DisableDefinerOnly,
    DestroyStarter,
    SwitchStarterOff
};

struct BorrowedCase {
    const char* what;
    Change change;
    bool keepsRunning;
};

// GoogleTest finds this overload by argument type and prints the label in failure messages in
// place of the struct's raw bytes.
void PrintTo(const BorrowedCase& c, std::ostream* os)
{
    *os << c.what;
}

class BorrowedTaskTest : public FrameTaskTest,
                         public ::testing::WithParamInterface<std::tuple<BorrowedCase, bool>> {};

TEST_P(BorrowedTaskTest, StopsWhenTheStarterOrTheDefinerGoes)
{
    const auto& [c, awaited] = GetParam();
    auto* definer = GameObject::Create("definer")->AddComponent<Definer>();
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    if (awaited)
        starter->StartTask(starter->Awaiting(*definer));
    else
        starter->StartTask(definer->Counting());
    engine.RunFrame();
    // One step from StartTask and one from the first frame, which proves the task was running
    // before the change, whether it was started directly or awaited.
    ASSERT_EQ(CountStartingWith("definer."), 2u);

    switch (c.change) {
    case Change::None:
        break;
    case Change::DestroyDefiner:
        Object::Destroy(&definer->gameObject());
        break;
    case Change::SwitchDefinerOff:
        definer->gameObject().SetActive(false);
        break;
    case Change::DisableDefinerOnly:
        definer->SetEnabled(false);
        break;
    case Change::DestroyStarter:
        Object::Destroy(&starter->gameObject());
        break;
    case Change::SwitchStarterOff:
        starter->gameObject().SetActive(false);
        break;
    }
    engine.RunFrame(); // the destroys happen at the end of this frame
    Journal().clear();
    engine.RunFrames(3);
    if (c.change == Change::SwitchDefinerOff) definer->gameObject().SetActive(true);
    if (c.change == Change::SwitchStarterOff) starter->gameObject().SetActive(true);
    engine.RunFrames(2);

    EXPECT_EQ(CountStartingWith("definer.") > 0, c.keepsRunning) << c.what;
    EXPECT_EQ(CountStartingWith("starter.after"), 0u) << "a stopped chain never goes on";
    // An awaited chain counts as one running task although it holds two coroutine frames, so 1 is
    // right for both ways of starting.
    EXPECT_EQ(engine.tasks().runningCount(), c.keepsRunning ? 1u : 0u) << c.what;
}

// Six changes times two ways of starting give twelve tests.
INSTANTIATE_TEST_SUITE_P(
    Borrowed, BorrowedTaskTest,
    ::testing::Combine(
        ::testing::Values(BorrowedCase{"left alone", Change::None, true},
                          BorrowedCase{"definer destroyed", Change::DestroyDefiner, false},
                          BorrowedCase{"definer switched off", Change::SwitchDefinerOff, false},
                          BorrowedCase{"only the definer's component disabled",
                                       Change::DisableDefinerOnly, true},
                          BorrowedCase{"starter destroyed", Change::DestroyStarter, false},
                          BorrowedCase{"starter switched off", Change::SwitchStarterOff, false}),
        ::testing::Bool()),
    [](const auto& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names, so "definer
        // destroyed" becomes "definerdestroyed_Awaited". The cast is needed because isalnum is
        // undefined for negative char values.
        for (const char* p = std::get<0>(info.param).what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name + (std::get<1>(info.param) ? "_Awaited" : "_Started");
    });

TEST_F(FrameTaskTest, ChildTaskOfAGoneDefinerStopsItsChain)
{
    // The definer's coroutine awaited inside its own: destroying the definer while the inner
    // frame waits stops the whole chain, and the outer frame never resumes.
    auto* definer = GameObject::Create("definer")->AddComponent<Definer>();
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->StartTask(definer->CountingThenDone());
    Object::Destroy(&definer->gameObject());
    engine.RunFrames(3);
    EXPECT_EQ(CountStartingWith("never"), 0u);
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

TEST_F(FrameTaskTest, TaskOfASwitchedOffDefinerDoesNotStart)
{
    auto* definer = GameObject::Create("definer")->AddComponent<Definer>();
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    definer->gameObject().SetActive(false);
    Log::Clear();
    // Refused with id 0, and no step is noted: calling Counting() only creates the task, and its
    // body waits for StartTask to run it.
    EXPECT_EQ(starter->StartTask(definer->Counting()), 0u);
    EXPECT_EQ(CountStartingWith("definer."), 0u);
    EXPECT_TRUE(Log::Contains("A frame task started on 'starter' can't start: the object whose "
                              "task it is is switched off or gone",
                              LogLevel::Warning));
}

// A coroutine of no component (a free function, a lambda) belongs to its starter alone, as every
// task did before; one whose first parameter is a component belongs to that component too.
FrameTask Ticking(std::string name)
{
    for (int i = 0;; ++i) {
        Note(name + "." + std::to_string(i));
        co_await NextFrame();
    }
}

FrameTask Watching(Definer& d)
{
    for (;;) {
        // Nothing raises steps in these tests, so the entry stays "watching.0"; what matters is
        // that it reads the definer's field at every step.
        Note("watching." + std::to_string(d.steps));
        co_await NextFrame();
    }
}

struct FreeCase {
    const char* what;
    bool watching;   // Watching(definer) in place of Ticking("ticking")
    bool starterOff; // else the definer's object is switched off
    bool keepsRunning;
};

void PrintTo(const FreeCase& c, std::ostream* os)
{
    *os << c.what;
}

class FreeTaskTest : public FrameTaskTest, public ::testing::WithParamInterface<FreeCase> {};

// Either the starter's or the definer's object is switched off after one frame. Ticking takes no
// component, so the definer's state must not matter to it, while Watching must stop with either
// object.
TEST_P(FreeTaskTest, BelongsToItsStarterAndToAComponentItTakesFirst)
{
    const FreeCase& c = GetParam();
    auto* definer = GameObject::Create("definer")->AddComponent<Definer>();
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->StartTask(c.watching ? Watching(*definer) : Ticking("ticking"));
    engine.RunFrame();
    (c.starterOff ? starter : static_cast<Component*>(definer))->gameObject().SetActive(false);
    Journal().clear();
    engine.RunFrames(2);
    const size_t steps = CountStartingWith(c.watching ? "watching." : "ticking.");
    EXPECT_EQ(steps > 0, c.keepsRunning) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Free, FreeTaskTest,
    ::testing::Values(
        FreeCase{"free task, another object switched off", false, false, true},
        FreeCase{"free task, its starter switched off", false, true, false},
        FreeCase{"task taking the definer, the definer switched off", true, false, false},
        FreeCase{"task taking the definer, its starter switched off", true, true, false}));

TEST_F(FrameTaskTest, DestroyedOwnerStopsItsTasks)
{
    auto* t = GameObject::Create("T")->AddComponent<Tasker>();
    t->StartTask(t->Forever("loop"));
    Object::Destroy(&t->gameObject());
    // Destroy takes effect at the end of this frame, in which the loop may still step, so the
    // journal is cleared only afterwards.
    engine.RunFrame();
    Journal().clear();
    engine.RunFrames(2);
    EXPECT_EQ(CountStartingWith("loop."), 0u);
    EXPECT_EQ(engine.tasks().runningCount(), 0u);
}

} // namespace
