// Engine data: fields of every kind, references, resources by path, and the
// errors that bad data gives (never a crash).

#include <gtest/gtest.h>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/EngineDataSample.h"
#include "tests/support/TempAssets.h"

using namespace platform;
using namespace testsupport::enginedata;

namespace {

// Object 1 points at object 2, which comes later in the document, so loading must settle
// references after all the objects exist. The value of "big" is 2^53 + 1, the first whole number
// that a double can't hold: a reader that went through double would give 9007199254740992.
constexpr const char* kGood = R"({"objects": [
 {"id": 1, "name": "Root", "layer": 5, "tag": "Player", "transform": {"localPosition": [1, 2, 3]},
  "components": [{"type": "Everything", "fields": {
    "flag": true, "number": -7, "big": 9007199254740993, "ratio": 0.5, "precise": 0.1, "text": "hi",
    "point": [1, 2, 3], "tint": "#FF000080", "mode": "Fast", "values": [1, 2.5],
    "target": {"ref": 2}, "peer": {"ref": 2, "component": "Everything"},
    "table": {"asset": "Database/Table"}, "prefab": {"asset": "Templates/Box"},
    "clicked": {"listeners": [
        {"target": {"ref": 2, "component": "Everything"}, "method": "Hit"},
        {"target": {"ref": 1}, "method": "SetActive", "argument": false},
        {"target": {"ref": 2, "component": "Everything"}, "method": "Say", "argument": "yo"}]}}}]},
 {"id": 2, "name": "Child", "parent": 1, "components": [{"type": "Everything", "enabled": false}]}
]})";

class EngineDataTest : public ::testing::Test {
protected:
    EngineDataTest() {
        // Written before each test of the fixture, so the table is also there for the tests that
        // add resources of their own.
        assets.Resource("Database/Table",
                        R"({"type": "Table", "fields": {"rows": [{"id": "a", "count": 2}]}})");
        assets.Resource("Templates/Box", R"({"objects": [{"id": 1, "name": "Box"}]})");
    }
    // A fixture member outlives the locals of a test body, so the asset folder is still there
    // while the engine of the test is destroyed.
    testsupport::TempAssets assets;
};

TEST_F(EngineDataTest, EveryFieldKindAndReferenceLoads) {
    assets.Scene("Good", kGood);
    Engine engine(EngineOptions{assets.root()});
    // Types must be registered before the load: a component type that the engine doesn't know
    // fails the whole scene, as the "unknown_type" case below shows.
    RegisterSampleTypes(engine);
    ASSERT_TRUE(engine.LoadScene("Good"));
    SceneObject* root = engine.Find("Root");
    // Stops the test here, because the lines below dereference root.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    auto* e = root->GetComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->number, -7);
    EXPECT_EQ(e->big, 9007199254740993LL);
    EXPECT_FLOAT_EQ(e->ratio, 0.5f);
    EXPECT_DOUBLE_EQ(e->precise, 0.1);
    EXPECT_EQ(e->text, "hi");
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(e->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(e->mode, Mode::Fast);
    EXPECT_EQ(e->values, (std::vector<float>{1, 2.5f}));
    SceneObject* child = engine.Find("Child");
    EXPECT_EQ(e->target.Lock(), child);
    auto* peer = child->GetComponent<Everything>();
    EXPECT_EQ(e->peer.Lock(), peer);
    // The component was given "enabled": false, yet it is found and can be the target of a
    // reference.
    EXPECT_FALSE(peer->enabled());
    ASSERT_TRUE(e->table);
    EXPECT_EQ(e->table->rows.at(0).count, 2);
    EXPECT_EQ(e->table->path(), "Database/Table");
    ASSERT_TRUE(e->prefab);
    // A prefab is loaded as a template, which stays out of the active tree, so its behaviours
    // don't run in the scene.
    EXPECT_TRUE(e->prefab->isTemplate());
    EXPECT_FALSE(e->prefab->activeInTree());

    // Runs the three listeners of the document: Hit raises calls to 1, SetActive gets false and
    // turns the root off, and Say stores "yo". The child's component is disabled, which doesn't
    // keep its methods from being called.
    e->clicked.Invoke();
    EXPECT_EQ(peer->calls, 1);
    EXPECT_EQ(peer->lastArg, "yo");
    EXPECT_FALSE(root->activeFlag());
}

// The two tables are written in the order B, A, and the fixture has already added
// "Database/Table", so the result shows sorting by path and not by creation. "Templates/Box" lies
// outside the folder and is left out.
TEST_F(EngineDataTest, ResourcesLoadByTypeAndFolderInPathOrder) {
    assets.Resource("Database/B Table", R"({"type": "Table"})");
    assets.Resource("Database/A Table", R"({"type": "Table"})");
    Engine engine(EngineOptions{assets.root()});
    RegisterSampleTypes(engine);
    auto tables = engine.resources().LoadAll<Table>("Database");
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->path(), "Database/A Table");
    EXPECT_EQ(tables[1]->path(), "Database/B Table");
    EXPECT_EQ(tables[2]->path(), "Database/Table");
    // A single load after LoadAll gives the same table again, so both calls share one cache.
    EXPECT_EQ(engine.resources().Load<Table>("Database/Table"), tables[2]) << "cached";
    EXPECT_EQ(engine.resources().Load<SceneObject>("Templates/Box")->name(), "Box");
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* document;  // nullptr: no scene file at all
    const char* expected;  // a part of the error text
    // GoogleTest finds this by argument lookup and prints the case name in its messages; without
    // it the struct would appear as raw bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadEngineData : public ::testing::TestWithParam<BadCase> {};

// Loading is all or nothing: Root must be absent even where it is valid itself and the error lies
// in a later object, as with "duplicate_id". One bad document gives exactly one error entry, not a
// series of errors that follow from the first.
TEST_P(BadEngineData, GivesAClearErrorAndLoadsNothing) {
    const BadCase c = GetParam();
    testsupport::TempAssets assets;
    assets.Resource("Database/Table", R"({"type": "Table"})");
    if (c.document) assets.Scene("Bad", c.document);
    Engine engine(EngineOptions{assets.root()});
    RegisterSampleTypes(engine);
    LogCapture log;
    EXPECT_FALSE(engine.LoadScene("Bad"));
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Looks for a part of the text, so a case may leave out the leading file and object names. A
    // mismatch prints the whole error.
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_EQ(engine.Find("Root"), nullptr);
}

// The texts lead from the outside in: file, object, component, field and, for lists, the index, so
// the second element of [1, true] is reported as "values[1]". In "out_of_range", 1e12 is a whole
// number but too large for the field, which is a different error from the wrong kind. The lambda
// at the end names the tests after their cases.
INSTANTIATE_TEST_SUITE_P(
    Table, BadEngineData,
    ::testing::Values(
        BadCase{"missing_file", nullptr, "Scene 'Bad' couldn't be loaded because it is not in the assets"},
        BadCase{"not_json", "{", "scenes/Bad.json: not valid JSON"},
        BadCase{"unknown_type",
                R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Nope"}]}]})",
                "scenes/Bad.json: object \"Root\": unknown component type \"Nope\""},
        BadCase{
            "unknown_field",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"nope": 1}}]}]})",
            "object \"Root\": component \"Everything\": field \"nope\": unknown field"},
        BadCase{
            "wrong_kind",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"number": "x"}}]}]})",
            "field \"number\": expected integer, got text"},
        BadCase{
            "wrong_kind_in_list",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"values": [1, true]}}]}]})",
            "field \"values[1]\": expected number, got bool"},
        BadCase{
            "dangling_ref",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"target": {"ref": 9}}}]}]})",
            "field \"target\": dangling reference to object 9"},
        BadCase{
            "wrong_ref_type",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"table": {"ref": 1}}}]}]})",
            "field \"table\": reference of the wrong type"},
        BadCase{
            "missing_asset",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"table": {"asset": "Nope"}}}]}]})",
            "resource not found: \"Nope\""},
        BadCase{
            "path_escape",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"table": {"asset": "../../etc/passwd"}}}]}]})",
            "refused resource path \"../../etc/passwd\""},
        BadCase{
            "absolute_path",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"table": {"asset": "/etc/passwd"}}}]}]})",
            "refused resource path"},
        BadCase{"dangling_parent", R"({"objects": [{"id": 1, "name": "Root", "parent": 4}]})",
                "dangling parent 4"},
        BadCase{
            "parent_cycle",
            R"({"objects": [{"id": 1, "name": "Root", "parent": 2}, {"id": 2, "name": "B", "parent": 1}]})",
            "parent cycle"},
        BadCase{"duplicate_id", R"({"objects": [{"id": 1, "name": "Root"}, {"id": 1, "name": "B"}]})",
                "duplicate id 1"},
        BadCase{
            "out_of_range",
            R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Everything", "fields": {"number": 1e12}}]}]})",
            "integer out of range"},
        BadCase{"two_transforms",
                R"({"objects": [{"id": 1, "name": "Root", "transform": {"localPosition": [1, 2, 3]},
                     "components": [{"type": "Transform", "fields": {"localScale": [2, 2, 2]}},
                                    {"type": "Transform", "fields": {"localScale": [3, 3, 3]}}]}]})",
                "object \"Root\": component \"Transform\": an object has one transform, this one lists two"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two dots count only as a whole step: "a..b/c" passes, while "a/../b" and ".." don't. The step is
// also caught when written with backslashes, and "C:/x" is refused like "/abs" because a drive
// letter makes a path absolute on Windows.
TEST(ResourcePaths, OnlyRelativePathsWithoutParentStepsAreSafe) {
    EXPECT_TRUE(Resources::IsSafePath("Database/Enemy Table"));
    EXPECT_TRUE(Resources::IsSafePath("a..b/c"));
    EXPECT_FALSE(Resources::IsSafePath(""));
    EXPECT_FALSE(Resources::IsSafePath("/abs"));
    EXPECT_FALSE(Resources::IsSafePath("a/../b"));
    EXPECT_FALSE(Resources::IsSafePath(".."));
    EXPECT_FALSE(Resources::IsSafePath("a\\..\\b"));
    EXPECT_FALSE(Resources::IsSafePath("C:/x"));
}

TEST_F(EngineDataTest, ClonedTemplateCopiesFieldsAndKeepsOutsideReferences) {
    assets.Scene("Good", kGood);
    Engine engine(EngineOptions{assets.root()});
    RegisterSampleTypes(engine);
    ASSERT_TRUE(engine.LoadScene("Good"));
    SceneObject* root = engine.Find("Root");
    // The original is an ordinary object of the scene, so cloning isn't limited to templates.
    SceneObject* clone = engine.Instantiate(root);
    auto* e = clone->GetComponent<Everything>();
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->mode, Mode::Fast);
    EXPECT_EQ(e->values, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(e->table.Lock(), root->GetComponent<Everything>()->table.Lock()) << "assets are shared";
    EXPECT_NE(e->target.Lock(), engine.Find("Child")) << "inside references follow the copy";
    // The original's target was its own child, so the copy's target must be the child of the
    // clone. Checking the parent proves this, where the line above only rules out the original.
    EXPECT_EQ(e->target.Lock()->transform()->parent(), clone->transform());
    // The event's listeners are fields as well and are copied with the rest.
    EXPECT_EQ(e->clicked.persistent.size(), 3u);
}

}  // namespace
