/*
 * Checks that a transform's kept world matrix, and the stamp that tells whether a tree has
 * changed, stay right through moves, turns, scales and changes of parent. A small tree with known
 * local values is built and changed, then compared with a fresh product of local matrices, numbers
 * worked out by hand, or its earlier stamps. Where staleness is tested, the world matrices are
 * read before the change, since one first worked out afterwards could not be stale.
 */
#include "Recorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    Engine engine{Engine::Settings{.fixedFrameSeconds = 0.02f}};
};

// The world matrix worked out afresh from the local ones, the slow way.
Matrix4x4 FromScratch(const Transform& t)
{
    Matrix4x4 m = t.localMatrix();
    // Each ancestor's matrix goes on the left, so a point passes through the transform's own
    // matrix first and the root's last.
    for (const Transform* p = t.parent(); p; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}

void ExpectWorld(const Transform& t, const std::string& what)
{
    Matrix4x4 want = FromScratch(t), got = t.localToWorldMatrix();
    // ASSERT_NEAR leaves only this helper at the first differing element, so the caller still goes
    // on to its other transforms.
    for (int i = 0; i < 16; ++i)
        ASSERT_NEAR(got.m[i], want.m[i], 1e-4f) << what << ": " << t.gameObject().name();
}

// A three-level tree whose world matrices are read (and kept) before each change.
struct Tree {
    // Members are built in the order they are declared, so each parent must stand above the object
    // that takes its address.
    Transform& grand = GameObject::Create("Grand")->transform();
    Transform& parent = GameObject::Create("Parent", &grand)->transform();
    Transform& child = GameObject::Create("Child", &parent)->transform();
    Transform& other = GameObject::Create("Other")->transform();
    Tree()
    {
        grand.SetLocalPosition({5, 0, 0});
        parent.SetLocalPosition({0, 3, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 1, 0});
        other.SetLocalPosition({-4, 2, 1});
        other.SetLocalEulerAngles({0, 0, 30});
    }
    void ReadAll() const
    {
        for (const Transform* t : {&grand, &parent, &child, &other})
            (void)t->localToWorldMatrix();
    }
};

TEST_F(TransformTest, KeptWorldMatricesFollowEveryChangeAbove)
{
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
    } cases[] = {
        {"grandparent moved",
         [](Tree& t) {
             t.grand.SetLocalPosition({-7, 2, 4});
         }},
        {"grandparent turned",
         [](Tree& t) {
             t.grand.SetLocalEulerAngles({0, 0, 90});
         }},
        {"parent scaled",
         [](Tree& t) {
             t.parent.SetLocalScale({0.5f, 3, 1});
         }},
        {"parent placed in world terms",
         [](Tree& t) {
             // The expected matrix is built from the local values this call leaves behind, so the
             // case checks that the two agree, not that the parent lands on (1, 1, 1).
             t.parent.SetPosition({1, 1, 1});
         }},
        {"child turned in world terms",
         [](Tree& t) { t.child.SetRotation(Quaternion::Euler(0, 0, 45)); }},
        {"parent moved under another, local values kept",
         [](Tree& t) { t.parent.SetParent(&t.other, false); }},
        {"parent moved under another, world place kept",
         [](Tree& t) { t.parent.SetParent(&t.other, true); }},
        {"child lifted to the top", [](Tree& t) { t.child.SetParent(nullptr, false); }},
        {"grandparent put under the other root",
         [](Tree& t) { t.grand.SetParent(&t.other, false); }},
    };
    for (const Case& c : cases) {
        Tree t;
        t.ReadAll();
        c.change(t);
        for (const Transform* x : {&t.grand, &t.parent, &t.child, &t.other})
            ExpectWorld(*x, c.what);
        // Changed again after the kept matrices were read once more.
        t.ReadAll();
        // Some cases took the child out from under the grandparent, and then this move must not
        // shift it. FromScratch follows the current parents, so one check serves both outcomes.
        t.grand.SetLocalPosition({0, -1, 0});
        ExpectWorld(t.child, std::string(c.what) + ", then the grandparent moved");
    }
}

TEST_F(TransformTest, WorldPointsAndDirectionsUseTheKeptMatrix)
{
    Tree t;
    // The parent's scale doubles the child's offset: x is 5 + 0 + 2 * 1 = 7, and y is 0 + 3 + 2 *
    // 1 = 5.
    EXPECT_NEAR(t.child.position().x, 7, 1e-5f);
    EXPECT_NEAR(t.child.position().y, 5, 1e-5f);
    t.grand.SetLocalEulerAngles({0, 0, 90}); // turns (2, 5) about the grandparent to (-5, 2)
    EXPECT_NEAR(t.child.position().x, 5 - 5, 1e-4f);
    EXPECT_NEAR(t.child.position().y, 2, 1e-4f);
    // The point goes out to (4, 3, 0) in the world and must come back, which needs the inverse to
    // follow the turn as well.
    Vector3 back = t.child.InverseTransformPoint(t.child.TransformPoint({0.5f, -2, 0}));
    EXPECT_NEAR(back.x, 0.5f, 1e-4f);
    EXPECT_NEAR(back.y, -2, 1e-4f);
    EXPECT_NEAR(t.child.lossyScale().x, 2, 1e-6f);
}

TEST_F(TransformTest, TreeStampGrowsForChangesBelowAndNotBesideOrAbove)
{
    Tree t;
    GameObject& child = t.child.gameObject();
    // The cases share one tree and run in order, each starting from what the last one left: the
    // Recorder must be added before it is switched off, and the child hangs under the other root
    // from "child taken away" on. A destroy counts twice, once when asked for and once when the
    // frame ends.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool grandChanges;
        bool otherChanges;
    } cases[] = {
        {"child moved",
         [&] {
             t.child.SetLocalPosition({9, 9, 9});
         },
         true, false},
        {"child switched off", [&] { child.SetActive(false); }, true, false},
        {"child switched on again", [&] { child.SetActive(true); }, true, false},
        {"component added below", [&] { child.AddComponent<Recorder>(); }, true, false},
        {"component switched off", [&] { child.GetComponent<Recorder>()->SetEnabled(false); }, true,
         false},
        {"component destroyed", [&] { Object::Destroy(child.GetComponent<Recorder>()); }, true,
         false},
        {"the end of that frame", [&] { engine.RunFrame(); }, true, false},
        {"object created below", [&] { GameObject::Create("New", &t.child); }, true, false},
        {"child taken away", [&] { t.child.SetParent(&t.other); }, true, true},
        {"the other turned",
         [&] {
             t.other.SetLocalEulerAngles({0, 0, 10});
         },
         false, true},
        {"the grandparent moved",
         [&] {
             t.grand.SetLocalPosition({1, 2, 3});
         },
         true, false},
        {"a value it has already",
         [&] {
             t.grand.SetLocalPosition({1, 2, 3});
         },
         false, false},
        {"a destroy below the other", [&] { Object::Destroy(&child); }, false, true},
        {"the destroy's end of frame", [&] { engine.RunFrame(); }, false, true},
    };
    for (const Case& c : cases) {
        // Stamps are taken afresh for each case, and only whether they differ matters, not by how
        // much.
        uint64_t grand = t.grand.treeStamp(), other = t.other.treeStamp();
        c.change();
        EXPECT_EQ(t.grand.treeStamp() != grand, c.grandChanges) << c.what;
        EXPECT_EQ(t.other.treeStamp() != other, c.otherChanges) << c.what;
    }
}

} // namespace
