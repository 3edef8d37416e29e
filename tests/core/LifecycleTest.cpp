/*
 * Checks the order in which the engine wakes, starts, updates, disables and destroys components,
 * within a frame and across scene loads. Components and scene hooks note each step in the shared
 * journal, and a test compares it with the sequence it expects. Loads and destruction asked for
 * during play take effect at the end of a frame, so the tests run a frame before they look at the
 * result. The journal and the singleton's reference are static and outlive a test's engine, so
 * they are emptied before use.
 */
#include "Recorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Journal().clear();
        Log::SetEcho(false);
    }
    // A frame as long as one physics step, so each frame brings exactly one FixedUpdate and the
    // expected lists can spell it out.
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.02f}};
};

// A keep-alive singleton as the app object uses it: the first copy stays, later ones go at once.
class Singleton : public Component {
  public:
    static inline Ref<Singleton> instance;

  protected:
    void Awake() override
    {
        if (instance) {
            Note("copy destroys itself");
            Destroy(&gameObject());
            // Without this return the copy would go on to replace `instance`, keep itself alive
            // and add a second scene hook.
            return;
        }
        instance = this;
        DontDestroyOnLoad(&gameObject());
        SceneManager::AddSceneLoadedHook(*this,
                                         [](const SceneInfo& s) { Note("loaded " + s.name); });
    }
    void Start() override { Note(gameObject().name() + ".Start"); }
};

TEST_F(LifecycleTest, SceneLoadRunsStepsInOrder)
{
    SceneManager::Register("Menu", [] {
        // B is created first but has the higher order, so A coming first in the journal can only
        // be due to the execution order.
        GameObject::Create("B")->AddComponent<Recorder>(10);
        GameObject::Create("A")->AddComponent<Recorder>(-10);
    });
    SceneManager::AddSceneLoadedHook(*GameObject::Create("Hooks"), [](const SceneInfo& s) {
        Note("hook " + s.name + " #" + std::to_string(s.buildIndex));
    });
    // The hook is tied to this object, which has to outlive the scene load for the hook to be
    // called.
    Object::DontDestroyOnLoad(GameObject::Find("Hooks"));

    engine.LoadSceneNow("Menu");
    engine.RunFrame();
    Object::Destroy(GameObject::Find("B"));
    engine.RunFrame();

    // Creation and enabling in execution order, the hook before any first frame, then one frame.
    const std::vector<std::string> expected = {
        "A.Awake",
        "A.OnEnable",
        "B.Awake",
        "B.OnEnable",
        "hook Menu #0",
        "A.Start",
        "B.Start",
        "A.FixedUpdate",
        "B.FixedUpdate",
        "A.Update",
        "B.Update",
        "A.LateUpdate",
        "B.LateUpdate",
        // Second frame: B is destroyed at its end.
        "A.FixedUpdate",
        "B.FixedUpdate",
        "A.Update",
        "B.Update",
        "A.LateUpdate",
        "B.LateUpdate",
        "B.OnDisable",
        "B.OnDestroy",
    };
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, SwitchingOffAndOnRunsDisableAndEnableOnly)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    engine.RunFrame();
    Journal().clear();

    // No frame runs between these two calls and the checks, so both steps must happen inside
    // SetActive itself.
    a->SetActive(false);
    a->SetActive(true);
    struct Case {
        size_t index;
        std::string step;
    };
    for (const Case& c : {Case{0, "A.OnDisable"}, Case{1, "A.OnEnable"}}) {
        // Ends the test before the next line could read past the end of a journal that is too
        // short.
        ASSERT_GT(Journal().size(), c.index);
        EXPECT_EQ(Journal()[c.index], c.step);
    }
    EXPECT_EQ(Journal().size(), 2u) << "no second Awake or Start";
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstSwitchedOn)
{
    GameObject* parent = GameObject::Create("P");
    // Switched off before the child exists, so the child is never active itself although only its
    // parent was switched off.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>();
    engine.RunFrame();
    EXPECT_TRUE(Journal().empty());

    parent->SetActive(true);
    engine.RunFrame();
    ASSERT_GE(Journal().size(), 3u);
    EXPECT_EQ(Journal()[0], "C.Awake");
    EXPECT_EQ(Journal()[1], "C.OnEnable");
    EXPECT_EQ(Journal()[2], "C.Start");
}

TEST_F(LifecycleTest, SecondCopyOfKeptAliveObjectDestroysItselfAtCreation)
{
    // The reference is static, and one left over from earlier would make the first App here take
    // itself for a copy.
    Singleton::instance.Reset();
    // Build indices follow the order of registration, so Menu gets 0 and Board 1.
    SceneManager::Register("Menu", [] { GameObject::Create("App")->AddComponent<Singleton>(); });
    SceneManager::Register("Board", [] { GameObject::Create("App")->AddComponent<Singleton>(); });

    engine.LoadSceneNow("Menu");
    Singleton* first = Singleton::instance.get();
    engine.RunFrame();
    SceneManager::LoadScene("Board");
    engine.RunFrame(); // the load happens at the end of this frame
    engine.RunFrame();

    EXPECT_EQ(Singleton::instance.get(), first) << "the first copy survives the load";
    EXPECT_EQ(GameObject::AllInHierarchyOrder().size(), 1u)
        << "the copy is gone before its first frame";
    // The copy goes while Board is being loaded, before the hooks are called. "loaded Board"
    // appears once because only the first App ever added a hook, and "App.Start" once because the
    // copy never reaches a first frame.
    const std::vector<std::string> expected = {"loaded Menu", "App.Start", "copy destroys itself",
                                               "loaded Board"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Board");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(LifecycleTest, PrefabTreeIsCompleteWhenItsComponentsWake)
{
    struct FindsChild : Component {
        bool sawChild = false;
        void Awake() override { sawChild = transform().Find("Child") != nullptr; }
    };
    Prefab prefab("Thing", [] {
        GameObject* root = GameObject::Create("Thing");
        // Added before the child exists, so an Awake run right here would find nothing; it has to
        // wait until the function has built the whole tree.
        root->AddComponent<FindsChild>();
        GameObject::Create("Child", &root->transform());
        return root;
    });
    // No frame runs before the checks, so the copy must be awake by the time Instantiate returns.
    GameObject* copy = Instantiate(prefab, Vector3{1, 2, 3}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<FindsChild>()->sawChild);
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
}

TEST_F(LifecycleTest, DestroyMidWalkDoesNotBreakTheWalk)
{
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override
        {
            // The victim stays valid until the end of the frame in which it is destroyed. In the
            // second frame the reference is empty and Destroy is not called again.
            if (victim) Destroy(victim.get());
            Note("Killer.Update");
        }
    };
    GameObject* k = GameObject::Create("K");
    GameObject* v = GameObject::Create("V");
    k->AddComponent<Killer>()->victim = v;
    v->AddComponent<Recorder>();
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "V.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("V"), nullptr);
}

} // namespace
