/*
 * Runs small scenes through the engine's object model: destruction, component lookup, search by
 * tag and name, re-parenting, scene loads and the passing of time. The ObjectsTest cases get a new
 * Engine each, and the two time tests build their own with the frame length they need. Destruction
 * is deferred: Object::Destroy marks its target and the next RunFrame removes it, so the tests
 * look once before that frame and once after it.
 */
#include "Recorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

namespace {

class ObjectsTest : public ::testing::Test {
  protected:
    // gtest builds the fixture, engine included, before it calls SetUp, so the echo goes off only
    // once the engine exists.
    void SetUp() override { Log::SetEcho(false); }
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.02f}};
};

TEST_F(ObjectsTest, RefEmptiesAtTheEndOfTheFrameOfDestroy)
{
    GameObject* go = GameObject::Create("Doomed");
    auto* comp = go->AddComponent<Recorder>();
    Ref<GameObject> objRef = go;
    // Both references are taken before Destroy. The component is never destroyed by name: it has
    // to go along with its object.
    Ref<Recorder> compRef = comp;

    Object::Destroy(go);
    EXPECT_TRUE(objRef) << "still valid within the frame";
    EXPECT_TRUE(compRef);
    engine.RunFrame();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    // An emptied Ref reads as null. The raw pointers go and comp get no such reset, so nothing
    // touches them after the frame.
    EXPECT_EQ(objRef.get(), nullptr);
}

TEST_F(ObjectsTest, DestroyedComponentLeavesItsObject)
{
    GameObject* go = GameObject::Create("Host");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    Object::Destroy(r.get());
    engine.RunFrame();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("Host"), nullptr);
}

// Components that name a kind bit, and a final class and the class it derives from: the ways
// GetComponent finds a component without walking the list or casting.
struct Kinded final : Component {
    static constexpr uint8_t KIND = 4;
    using KindClass = Kinded;
    // The bit is set while the component is being built, so it is already there when AddComponent
    // returns.
    explicit Kinded(int n) : n(n) { AddKindBits(KIND); }
    int n;
};
// Not final, so a lookup for Base has to accept derived classes too: a Leaf counts as a Base.
struct Base : Component {
    explicit Base(int n) : n(n) {}
    int n;
};
struct Leaf final : Base {
    using Base::Base;
};
// A second base after the component's own: it lies further inside the object.
struct Marked {
    virtual ~Marked() = default;
    int mark = 0;
};
struct Both final : Component, Marked {
    explicit Both(int m) { mark = m; }
};

TEST_F(ObjectsTest, ComponentsAreFoundByKindAndTypeThroughAddsAndDestroys)
{
    GameObject* go = GameObject::Create("Host");
    // A missing component reads as 0, a number none of the components here is given, so a failed
    // lookup fails the check instead of crashing.
    auto number = [](auto* c) { return c ? c->n : 0; };
    EXPECT_EQ(go->GetComponent<Kinded>(), nullptr);
    // The order of these adds decides the answers: 1 is a Base, 2 and 3 are Kinded, 4 is a Leaf.
    // The two bases counted below are 1 and 4.
    go->AddComponent<Base>(1);
    Kinded* first = go->AddComponent<Kinded>(2);
    go->AddComponent<Kinded>(3);
    Leaf* leaf = go->AddComponent<Leaf>(4);
    EXPECT_EQ(number(go->GetComponent<Kinded>()), 2) << "the first of its kind";
    EXPECT_EQ(number(go->GetComponent<Leaf>()), 4) << "a final class: only itself";
    EXPECT_EQ(number(go->GetComponent<Base>()), 1) << "a base: the first that derives from it";
    std::vector<Base*> bases;
    go->GetComponents(bases);
    EXPECT_EQ(bases.size(), 2u);

    Object::Destroy(first);
    Object::Destroy(leaf);
    EXPECT_EQ(number(go->GetComponent<Kinded>()), 2) << "until the end of the frame";
    engine.RunFrame();
    EXPECT_EQ(number(go->GetComponent<Kinded>()), 3) << "the next of its kind";
    EXPECT_EQ(go->GetComponent<Leaf>(), nullptr);
    // After the frame 1 and 3 are left, so the new component makes it 1, 3, 5 and the first Kinded
    // is still 3.
    go->AddComponent<Kinded>(5);
    EXPECT_EQ(number(go->GetComponent<Kinded>()), 3) << "a later one stays behind it";

    // A class found through another of the component's bases, the second time from what the
    // first cast learnt of that type.
    GameObject* other = GameObject::Create("Other");
    Both* both = other->AddComponent<Both>(6);
    for (int pass = 0; pass < 2; ++pass) {
        Marked* marked = other->GetComponent<Marked>();
        // The cast shifts the address from the whole object to its Marked part; a lookup that
        // returned the component's own address would not match.
        ASSERT_EQ(marked, static_cast<Marked*>(both)) << "pass " << pass;
        EXPECT_EQ(marked->mark, 6);
        // The object without a Marked is asked in each pass as well, so a remembered "no" is
        // tested beside a remembered "yes".
        EXPECT_EQ(go->GetComponent<Marked>(), nullptr) << "pass " << pass;
        EXPECT_EQ(number(other->GetComponent<Base>()), 0) << "pass " << pass;
    }
}

TEST_F(ObjectsTest, FindByTagSkipsSwitchedOffObjectsInHierarchyOrder)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* a1 = GameObject::Create("A1", &a->transform());
    GameObject* a2 = GameObject::Create("A2", &a->transform());
    GameObject* hiddenParent = GameObject::Create("Hidden");
    GameObject* h1 = GameObject::Create("H1", &hiddenParent->transform());
    // Tagged in another order than the hierarchy's, so the expected A1, A2, B can't come from the
    // order of tagging.
    for (GameObject* g : {b, a2, a1, h1})
        g->SetTag("Row");
    // H1 itself is never switched off; its parent's switch alone must keep it out of the results.
    hiddenParent->SetActive(false);
    a1->SetActive(false);
    // Switching off and on again must bring A1 back to its old place before A2, not to the end.
    a1->SetActive(true);

    auto found = GameObject::FindGameObjectsWithTag("Row");
    std::vector<std::string> names;
    for (auto* g : found)
        names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "B"}));
    EXPECT_EQ(GameObject::FindWithTag("Row"), a1);

    a2->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Row").size(), 2u);
    EXPECT_EQ(GameObject::Find("H1"), nullptr) << "by name too, only switched-on objects";
}

TEST_F(ObjectsTest, SetParentKeepsWorldPlacementWhenAsked)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("Child");
    child->transform().SetLocalPosition({10, 4, 0});

    // With true the local values are worked out anew so that the child stays at world (10, 4). Its
    // scale stays 1 in the world too, which under a parent scaled by 2 means a local 0.5.
    child->transform().SetParent(&parent->transform(), true);
    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    EXPECT_NEAR(child->transform().lossyScale().x, 1, 1e-5);
    // Rotated 90° about z: world +y of 4 is local +x of 2 at scale 2.
    EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-4);

    // With false the local numbers stay and the world place changes: local x of 2 under no parent
    // is world x of 2, where it was 10.
    child->transform().SetParent(nullptr, false);
    EXPECT_NEAR(child->transform().position().x, 2, 1e-4) << "local values kept";
}

TEST_F(ObjectsTest, KeptAliveObjectsSurviveSceneLoads)
{
    SceneManager::Register("One", [] { GameObject::Create("Scenery"); });
    SceneManager::Register("Two", [] {});
    engine.LoadSceneNow("One");
    // Made after "One" has loaded, so without DontDestroyOnLoad it would be an ordinary object of
    // the scene that "Two" replaces.
    GameObject* app = GameObject::Create("App");
    Object::DontDestroyOnLoad(app);
    engine.LoadSceneNow("Two");
    EXPECT_EQ(GameObject::Find("Scenery"), nullptr);
    EXPECT_EQ(GameObject::Find("App"), app);
}

struct StepCase {
    float frameSeconds;
    int frames;
    // The total over all the frames, not the steps of one frame.
    int expectedSteps;
};

// "Frames5ms": a test name, and what a failure prints.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << "Frames" << static_cast<int>(c.frameSeconds * 1000 + 0.5f) << "ms";
}

class PhysicsStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepsTest, FixedStepsPerFrame)
{
    const StepCase c = GetParam();
    Engine engine{Engine::Settings{.fixedFrameSeconds = c.frameSeconds}};
    // Summed because single frames differ. Ten frames of 0.05 s hold 2.5 steps each; the 25
    // expected comes out only if the half step left over is carried into the next frame. Three
    // frames of 0.5 s count as 1 s together, which makes 50 steps.
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
        engine.RunFrame();
        steps += engine.physicsStepsLastFrame();
    }
    EXPECT_EQ(steps, c.expectedSteps) << c.frameSeconds << " s frames";
}

// Steps of 0.02 s; a frame of 0.5 s counts as 1/3 s.
INSTANTIATE_TEST_SUITE_P(Durations, PhysicsStepsTest,
                         ::testing::Values(StepCase{0.005f, 40, 10}, StepCase{0.02f, 10, 10},
                                           StepCase{0.05f, 10, 25}, StepCase{0.5f, 3, 50}),
                         ::testing::PrintToStringParamName());

TEST(EngineTimeTest, FrameDurationIsCappedAndStepsSeeTheStepLength)
{
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.5f}};
    struct Probe : Component {
        float inFixed = 0, inUpdate = 0;
        // Both callbacks ask the same Time::deltaTime(); the answer depends on which of them is
        // running.
        void FixedUpdate() override { inFixed = Time::deltaTime(); }
        void Update() override { inUpdate = Time::deltaTime(); }
    };
    auto* p = GameObject::Create("P")->AddComponent<Probe>();
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(p->inUpdate, Time::MAX_DELTA_TIME);
    EXPECT_FLOAT_EQ(p->inFixed, 0.02f);
}

} // namespace
