// Transforms in a hierarchy: world and local poses, reparenting with and
// without keeping the world pose, paths and sibling order.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

// Checks how local poses, world poses and the tree of transforms depend on one another. Each test
// builds its own engine, changes a pose or a parent, and reads the outcome back through the
// transform. Positions, directions and scales are compared axis by axis within 1e-4, because
// rotations and inverse transforms leave small float errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseComposesParentTranslationRotationAndScale) {
    Engine engine;
    Transform* parent = engine.CreateObject("p")->transform();
    Transform* child = engine.CreateObject("c")->transform();
    child->SetParent(parent, false);
    parent->set_localPosition({10, 0, 0});
    parent->set_localEulerAngles({0, 90, 0});
    parent->set_localScale({2, 2, 2});
    // The parent scales this to (0, 0, 2), turns it to (2, 0, 0) and then adds its own (10, 0, 0),
    // which gives (12, 0, 0) in the world. Another order of these steps would give another point.
    child->set_localPosition({0, 0, 1});
    // Y up, left-handed: turning 90 degrees about Y takes forward (+Z) to +X.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // Undoes the same three steps in reverse and so returns the child's local position.
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Engine engine;
    Transform* parent = engine.CreateObject("p")->transform();
    parent->set_position({5, 5, 5});
    Transform* a = engine.CreateObject("a")->transform();
    a->set_position({1, 2, 3});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 2, 3});
    // With true the world pose stays and the local one is worked out anew: 1 - 5 = -4, 2 - 5 = -3,
    // 3 - 5 = -2.
    ExpectNear(a->localPosition(), {-4, -3, -2});

    Transform* b = engine.CreateObject("b")->transform();
    b->set_position({1, 2, 3});
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 2, 3});
    // With false the local numbers stay and the object moves in the world: 5 + 1 = 6, 5 + 2 = 7, 5
    // + 3 = 8.
    ExpectNear(b->position(), {6, 7, 8});
}

TEST(Transform, RefusesCyclesAndFindsByPath) {
    Engine engine;
    Transform* root = engine.CreateObject("root")->transform();
    Transform* mid = engine.CreateObject("mid")->transform();
    Transform* leaf = engine.CreateObject("leaf")->transform();
    mid->SetParent(root);
    leaf->SetParent(mid);
    // leaf is already below root through mid, so this would close a loop. The call leaves the tree
    // as it was, which the lookups below rely on.
    root->SetParent(leaf);
    EXPECT_EQ(root->parent(), nullptr) << "a parent inside its own subtree is refused";
    EXPECT_EQ(root->Find("mid/leaf"), leaf);
    EXPECT_EQ(root->Find("mid/none"), nullptr);
    EXPECT_EQ(leaf->root(), root);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    Engine engine;
    Transform* root = engine.CreateObject("root")->transform();
    std::vector<Transform*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(engine.CreateObject(n)->transform());
        // A new child goes to the end of the list, so the order starts as a, b, c.
        kids.back()->SetParent(root);
    }
    // The order becomes b, c, a; putting a back at index 0 below restores a, b, c, with c at index
    // 2.
    kids[0]->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), kids[1]);
    EXPECT_EQ(root->GetChild(2), kids[0]);
    kids[0]->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), kids[0]);
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 2);
}

TEST(Transform, ReparentingUnderAnInactiveParentDisablesTheChild) {
    struct Flag : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Engine engine;
    SceneObject* hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    SceneObject* child = engine.CreateObject("child");
    // Added while the object is active, so OnEnable has already run once before any reparenting.
    auto* flag = child->AddComponent<Flag>();
    child->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(child->activeInTree());
    EXPECT_EQ(flag->disables, 1);
    // The child's own active flag was never cleared, so leaving the hidden parent enables it
    // again: the second call of OnEnable.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(flag->enables, 2);
}

// The change mark moves on every change of a transform's world pose: its own
// local pose, its parent, a parent's pose, and a parent going away.
TEST(Transform, TheChangeMarkMovesWhenTheWorldPoseMayHaveChanged) {
    Engine engine;
    SceneObject* parentObject = engine.CreateObject("p");
    Transform* parent = parentObject->transform();
    Transform* child = engine.CreateObject("c")->transform();
    Transform* other = engine.CreateObject("o")->transform();
    child->SetParent(parent, false);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The cases run in this order on the same transforms, and later ones build on earlier ones.
    // "The same position again" needs the value set just before it, and "an unrelated transform"
    // needs the child to have left parent for other. Moving or inserting a case can change what
    // the others test.
    const Case cases[] = {
        {"own position",
         [&] {
             child->set_localPosition({1, 0, 0});
         },
         true},
        {"the same position again",
         [&] {
             child->set_localPosition({1, 0, 0});
         },
         false},
        {"own rotation",
         [&] {
             child->Rotate({0, 10, 0});
         },
         true},
        {"own scale",
         [&] {
             child->set_localScale({2, 2, 2});
         },
         true},
        {"world position",
         [&] {
             child->set_position({5, 0, 0});
         },
         true},
        {"parent's position",
         [&] {
             parent->set_localPosition({0, 0, 3});
         },
         true},
        {"parent's rotation",
         [&] {
             parent->set_localEulerAngles({0, 45, 0});
         },
         true},
        {"parent's scale",
         [&] {
             parent->set_localScale({3, 3, 3});
         },
         true},
        {"grandparent's position",
         [&] {
             parent->SetParent(other, false);
             // Moves a transform two levels above the child, so the change has to travel down
             // through parent.
             other->set_localPosition({0, 7, 0});
         },
         true},
        {"sibling order", [&] { child->SetAsFirstSibling(); }, false},
        {"a new parent", [&] { child->SetParent(other, true); }, true},
        {"an unrelated transform",
         [&] {
             // Since the previous case the child hangs under other, so its former parent no longer
             // affects it.
             parent->set_localPosition({9, 9, 9});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = child->changeStamp();
        c.change();
        // Only whether the stamp differs is compared, so a change may raise it by any amount, as
        // the grandparent case does two things at once.
        EXPECT_EQ(child->changeStamp() != before, c.moves);
    }
}

}  // namespace
