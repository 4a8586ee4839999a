// The state hash: FNV-1a over a fixed byte layout, positions on a grid finer
// noise cannot cross, the active objects of the live scenes in hierarchy
// order, and the named inputs a game extends.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/StateHash.h"

using namespace platform;

namespace {

std::uint64_t SceneHash(Engine& engine) {
    StateHash hash;
    HashSceneObjects(engine, hash);
    return hash.value();
}

TEST(StateHash, IsSixtyFourBitFnv1aOverTheBytesFed) {
    StateHash empty;
    EXPECT_EQ(empty.Hex(), "cbf29ce484222325");
    StateHash a;
    a.Bytes("a", 1);
    EXPECT_EQ(a.value(), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(a.Hex(), "af63dc4c8601ec8c");
    StateHash foobar;
    foobar.Bytes("foobar", 6);
    EXPECT_EQ(foobar.value(), 0x85944171f73967e8ull);
    // Texts carry their length: "ab" + "c" is not "a" + "bc".
    StateHash x, y;
    x.Text("ab");
    x.Text("c");
    y.Text("a");
    y.Text("bc");
    EXPECT_NE(x.value(), y.value());
}

TEST(StateHash, PositionsAreQuantisedSoFloatNoiseCannotFlipThem) {
    auto of = [](double v) {
        StateHash h;
        h.Quantised(v);
        return h.value();
    };
    EXPECT_EQ(of(1.0), of(1.0 + 1e-6));
    EXPECT_EQ(of(1.0), of(1.0 - 1e-6));
    EXPECT_EQ(of(0.0), of(-1e-9));  // minus zero and the noise around it
    EXPECT_NE(of(1.0), of(1.0 + StateHash::kQuantum));
    EXPECT_NE(of(std::nan("")), of(0.0));
    EXPECT_NE(of(INFINITY), of(-INFINITY));
    EXPECT_EQ(of(1e300), of(1e301));  // clamped, never undefined
}

TEST(StateHash, SceneObjectsCountByNameAndWorldPositionWhenActive) {
    Engine engine;
    SceneObject* parent = engine.CreateObject("Parent");
    SceneObject* child = engine.CreateObject("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->set_localPosition({1, 2, 3});
    const std::uint64_t before = SceneHash(engine);
    EXPECT_EQ(SceneHash(engine), before);

    parent->transform()->set_position({0, 0, 1e-5f});  // below the grid: the same state
    EXPECT_EQ(SceneHash(engine), before);
    parent->transform()->set_position({0, 0, 0.5f});  // the child's world position moves too
    const std::uint64_t moved = SceneHash(engine);
    EXPECT_NE(moved, before);
    parent->transform()->set_position({0, 0, 0});
    EXPECT_EQ(SceneHash(engine), before);

    child->set_name("Renamed");
    EXPECT_NE(SceneHash(engine), before);
    child->set_name("Child");
    child->SetActive(false);  // an inactive object is not part of the state
    const std::uint64_t inactive = SceneHash(engine);
    EXPECT_NE(inactive, before);
    child->transform()->set_localPosition({9, 9, 9});
    EXPECT_EQ(SceneHash(engine), inactive);
}

TEST(StateHash, HierarchyOrderCounts) {
    Engine engine;
    engine.CreateObject("A");
    engine.CreateObject("B");
    const std::uint64_t ab = SceneHash(engine);
    Engine::Current()->Destroy(engine.Find("A"));
    engine.RunFrame();
    engine.CreateObject("A");
    EXPECT_NE(SceneHash(engine), ab);  // now B, then A
}

TEST(StateHashInputs, FeedsEachNamedInputInTheOrderAdded) {
    Engine engine;
    auto& inputs = engine.Module<StateHashInputs>();
    const std::string none = inputs.Compute().Hex();
    int gold = 10;
    inputs.Add("wallet", [&gold](StateHash& h) { h.Integer(gold); });
    const std::string ten = inputs.Compute().Hex();
    EXPECT_NE(ten, none);
    gold = 11;
    EXPECT_NE(inputs.Compute().Hex(), ten);
    gold = 10;
    EXPECT_EQ(inputs.Compute().Hex(), ten);
    // The same name replaces the input in its place.
    inputs.Add("wallet", [](StateHash& h) { h.Integer(10); });
    EXPECT_EQ(inputs.Compute().Hex(), ten);
    inputs.Add("level", [](StateHash& h) { h.Integer(3); });
    EXPECT_NE(inputs.Compute().Hex(), ten);
}

}  // namespace
