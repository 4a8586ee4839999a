// Object pools: reuse order, refusals, ids, prewarm, delayed put-ins on both
// clocks, the manager's life and its scene-load sweep.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/pool/PoolManager.h"
#include "framework/pool/PoolModule.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "tests/support/TempAssets.h"

namespace Morvane::PoolSystem {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Records where its object stood when it was enabled.
class PoseProbe : public platform::Behaviour {
public:
    // Holds the position seen by the latest OnEnable, so a test can tell whether the pool moved an
    // element before or after switching it on.
    Vector3 poseAtEnable{0};
    int enables = 0;
    void OnEnable() override {
        ++enables;
        poseAtEnable = transform()->position();
    }
};

// Gives each test its own engine with an empty scene, so the manager that PoolManager::Instance()
// returns starts without pools. Tests drive time by hand through RunFrame and AdvanceSeconds, and
// delayed put-ins and deferred destroys take effect only when they do so.
class PoolTest : public ::testing::Test {
protected:
    // The template names its component by the text "PoseProbe", so that name must be registered
    // with the engine before a test loads the template.
    void SetUp() override {
        assets.Resource("Templates/Enemy", R"({"objects": [{"id": 1, "name": "Enemy",
            "components": [{"type": "PoseProbe", "fields": {}}]}]})");
        platform::EngineOptions options;
        options.assetsFolder = assets.root();
        engine = std::make_unique<platform::Engine>(options);
        RegisterPoolTypes(engine->registry());
        engine->registry().Register<PoseProbe>("PoseProbe");
        engine->LoadEmptyScene("Main");
        model = engine->CreateObject("Model");
        // The model is switched off so that an active clone proves GetOut did the activating and
        // did not just copy the model's flag.
        model->SetActive(false);
    }
    void TearDown() override { engine.reset(); }

    // CreatePool throws when the id is taken, so a test may call this once per id. Pool<> without
    // an argument holds SceneObjects.
    Pool<>* MakePool(const char* id = "bullets") { return PoolManager::Instance()->CreatePool(id, model); }
    // Compares the whole message, not a part of it. Both failures are non-fatal, so one wrong text
    // does not hide the checks that follow.
    static void ExpectThrows(const std::function<void()>& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "no exception, expected " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), text);
        }
    }

    testsupport::TempAssets assets;
    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    SceneObject* model = nullptr;
};

TEST_F(PoolTest, GetOutClonesWhenEmptyAndReusesTheElementFreedLongestAgo) {
    Pool<>* pool = MakePool();
    EXPECT_EQ(pool->CountAll(), 0);
    SceneObject* a = pool->GetOut();
    SceneObject* b = pool->GetOut();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(a, model);
    EXPECT_TRUE(a->activeFlag());
    EXPECT_EQ(pool->CountAll(), 2);
    EXPECT_EQ(pool->CountUsing(), 2);

    // The order of these two calls sets the order of reuse: a was freed first, so it comes out
    // first. A last-in, first-out pool would return b at the first GetOut below.
    EXPECT_TRUE(pool->PutIn(a));
    EXPECT_TRUE(pool->PutIn(b));
    EXPECT_FALSE(a->activeFlag());
    EXPECT_EQ(pool->CountNotUsing(), 2);
    EXPECT_EQ(pool->GetOut(), a);
    EXPECT_EQ(pool->GetOut(), b);
    EXPECT_EQ(pool->CountAll(), 2);
    EXPECT_EQ(pool->CountUsing(), 2);
}

TEST_F(PoolTest, PutInRefusalsChangeNothing) {
    Pool<>* pool = MakePool();
    SceneObject* free = pool->GetOut();
    SceneObject* inUse = pool->GetOut();
    SceneObject* doomed = pool->GetOut();
    ASSERT_TRUE(pool->PutIn(free));
    SceneObject* stranger = engine->CreateObject("Stranger");
    // The Ref is taken while the object still exists, because the raw pointer must not be used
    // once the frame has completed the destroy.
    platform::Ref<SceneObject> doomedRef(doomed);
    engine->Destroy(doomed);
    engine->RunFrame();

    struct Case {
        const char* what;
        platform::Ref<SceneObject> obj;
        int usingAfter, freeAfter;
    };
    // The rows share one pool and must run in this order. It starts with inUse and doomed in use
    // and one element free. The destroyed object still counts as used until row four offers it,
    // which drops the entry (2 to 1) yet returns false; row five then finds nothing left to drop.
    const Case cases[] = {
        {"free already", free, 2, 1},
        {"never made by the pool", stranger, 2, 1},
        {"none", nullptr, 2, 1},
        {"destroyed while in use: dropped", doomedRef, 1, 1},
        {"destroyed, asked again", doomedRef, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(pool->PutIn(c.obj)) << c.what;
        EXPECT_EQ(pool->CountUsing(), c.usingAfter) << c.what;
        EXPECT_EQ(pool->CountNotUsing(), c.freeAfter) << c.what;
    }
    EXPECT_TRUE(inUse->activeFlag());
    // A refusal is reported by the return value alone, without a log line.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(PoolTest, AnElementDestroyedWhileFreeIsSkipped) {
    Pool<>* pool = MakePool();
    SceneObject* a = pool->GetOut();
    SceneObject* b = pool->GetOut();
    pool->PutIn(a);
    pool->PutIn(b);
    engine->Destroy(a);
    engine->RunFrame();
    // The free queue is the dead a, then b. GetOut passes over a and also discards it, which is
    // why the total falls from 2 to 1. With the queue then empty, the next call has to clone.
    EXPECT_EQ(pool->GetOut(), b);
    EXPECT_EQ(pool->CountAll(), 1);
    SceneObject* c = pool->GetOut();
    EXPECT_NE(c, b);
    EXPECT_EQ(pool->CountAll(), 2);
}

TEST_F(PoolTest, GetOutInactiveCountsAsInUse) {
    Pool<>* pool = MakePool();
    // Passing false hands the element out still switched off. Being in use is tracked by the pool
    // and not read from the active flag, so the later PutIn is accepted.
    SceneObject* a = pool->GetOut(false);
    EXPECT_FALSE(a->activeFlag());
    EXPECT_EQ(pool->CountUsing(), 1);
    EXPECT_TRUE(pool->PutIn(a));
}

TEST_F(PoolTest, TextIdsIgnoreLetterCaseAndMisuseThrowsTheExactTexts) {
    PoolManager* manager = PoolManager::Instance();
    Pool<>* pool = manager->CreatePool("Bullets", model);
    EXPECT_EQ(pool->id(), PoolId("bullets"));
    EXPECT_EQ(manager->GetPool("BULLETS"), pool);
    EXPECT_EQ(manager->GetOrCreatePool("bUllets", model), pool);
    EXPECT_EQ(manager->GetPool("never registered"), nullptr);
    EXPECT_EQ(manager->GetPool(model), nullptr);  // an object id is a different key

    platform::SceneObject* destroyedModel = engine->CreateObject("Gone");
    engine->DestroyImmediate(destroyedModel);
    // The pool was registered as "Bullets", so this also shows that the duplicate check ignores
    // letter case.
    ExpectThrows([&] { manager->CreatePool("bullets", model); }, kStorageExists);
    // An unknown id gives null, but a known id asked for with the wrong element type throws.
    ExpectThrows([&] { manager->GetPool<PoseProbe>("Bullets"); }, kPoolTypeNotCorrect);
    // The type is checked before the model: the null model would be an error for a new pool, but
    // here the existing pool's type mismatch is what gets reported.
    ExpectThrows([&] { manager->GetOrCreatePool<PoseProbe>("bullets", nullptr); }, kPoolTypeNotCorrect);
    ExpectThrows([&] { manager->CreatePool(PoolId(), model); }, kPoolIdNull);
    ExpectThrows([&] { manager->GetPool(nullptr); }, kPoolIdNull);
    // The element type is spelled out because it cannot be deduced from nullptr.
    ExpectThrows([&] { manager->CreatePool<SceneObject>("other", nullptr); }, kPoolModelNull);
    ExpectThrows([&] { manager->GetOrCreatePool<SceneObject>("other", nullptr); }, kPoolModelNull);
    // The failed calls registered nothing under "other"; only the first pool exists.
    EXPECT_EQ(manager->poolCount(), 1u);
}

TEST_F(PoolTest, ObjectAndIntegerIds) {
    PoolManager* manager = PoolManager::Instance();
    // The same object serves as key and as model. Two pools may share a model, since only the id
    // tells them apart.
    Pool<>* byObject = manager->GetOrCreatePool(model, model);
    Pool<>* byNumber = manager->GetOrCreatePool(7, model);
    EXPECT_NE(byObject, byNumber);
    EXPECT_EQ(manager->GetPool(model), byObject);
    EXPECT_EQ(manager->GetPool(7), byNumber);
}

TEST_F(PoolTest, PrewarmFillsUpToTheTotalWithFreeInactiveElements) {
    Pool<>* pool = MakePool();
    SceneObject* a = pool->GetOut();
    pool->GetOut();
    pool->GetOut();
    pool->PutIn(a);
    // The argument is the wanted total, not the number to add. Two in use and one free make 3, so
    // Prewarm(5) clones 2 and leaves 3 free.
    pool->Prewarm(5);
    EXPECT_EQ(pool->CountAll(), 5);
    EXPECT_EQ(pool->CountUsing(), 2);
    EXPECT_EQ(pool->CountNotUsing(), 3);
    // A total below the present one removes nothing.
    pool->Prewarm(2);
    EXPECT_EQ(pool->CountAll(), 5);
    EXPECT_EQ(pool->GetOut(), a);  // the prewarmed ones queue behind it
    SceneObject* warmed = pool->GetOut();
    EXPECT_TRUE(warmed->activeFlag());
}

TEST_F(PoolTest, ComponentPoolPlacesAfterActivation) {
    auto* enemy = engine->resources().Load<PoseProbe>("Templates/Enemy");
    ASSERT_NE(enemy, nullptr);
    Pool<PoseProbe>* pool = PoolManager::Instance()->GetOrCreatePool(enemy, enemy);
    SceneObject* parent = engine->CreateObject("Parent");
    parent->transform()->set_position(Vector3(10, 0, 0));

    // The pose is in world space: with the parent at (10, 0, 0) the element still ends at (1, 2,
    // 3), not at (11, 2, 3).
    PoseProbe* e = pool->GetOut(Vector3(1, 2, 3), platform::Quaternion(1, 0, 0, 0), parent->transform());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->enables, 1);
    EXPECT_EQ(e->poseAtEnable, Vector3(0));  // enabled before it was placed
    EXPECT_EQ(e->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(e->gameObject()->parentObject(), parent);

    ASSERT_TRUE(pool->PutIn(e));
    EXPECT_FALSE(e->gameObject()->activeFlag());
    EXPECT_EQ(e->gameObject()->parentObject(), parent);  // parent and pose left as they are
    EXPECT_EQ(pool->GetOut(Vector3(5, 5, 5)), e);
    EXPECT_EQ(e->enables, 2);
    // On reuse OnEnable sees the pose left from the previous use, so a component that reads its
    // position there gets a stale one.
    EXPECT_EQ(e->poseAtEnable, Vector3(1, 2, 3));
    EXPECT_EQ(e->transform()->position(), Vector3(5, 5, 5));

    // The cast selects the overload that takes a parent. As e is in use, this call makes a new
    // element, and the null parent leaves it at the scene root.
    EXPECT_EQ(pool->GetOut(static_cast<platform::Transform*>(nullptr))->gameObject()->parentObject(),
              nullptr);
    // GetPool without a type asks for a pool of SceneObjects, while this one holds PoseProbe
    // components.
    ExpectThrows([&] { PoolManager::Instance()->GetPool(enemy); }, kPoolTypeNotCorrect);
}

TEST_F(PoolTest, NewInstancesGoUnderTheParentWhenInstantiate) {
    Pool<>* pool = MakePool();
    SceneObject* early = pool->GetOut();
    SceneObject* holder = engine->CreateObject("Holder");
    // The setting affects later clones only; elements already made keep their parent.
    pool->SetParentWhenInstantiate(holder->transform());
    SceneObject* late = pool->GetOut();
    EXPECT_EQ(early->parentObject(), nullptr);
    EXPECT_EQ(late->parentObject(), holder);
}

TEST_F(PoolTest, DelayedPutInOfZeroWaitsForTheNextPass) {
    Pool<>* pool = MakePool();
    SceneObject* a = pool->GetOut();
    // The last argument picks the clock: true for game time, false for unscaled time. Even a zero
    // delay is queued, so the element is still in use when the call returns.
    pool->PutIn(a, 0, true);
    EXPECT_EQ(pool->CountUsing(), 1);
    engine->RunFrame();
    EXPECT_EQ(pool->CountNotUsing(), 1);
    EXPECT_FALSE(a->activeFlag());
}

TEST_F(PoolTest, DelayedPutInsOnBothClocks) {
    Pool<>* pool = MakePool();
    SceneObject* scaled = pool->GetOut();
    SceneObject* unscaled = pool->GetOut();
    pool->PutIn(scaled, 1, true);
    pool->PutIn(unscaled, 1, false);
    engine->AdvanceSeconds(0.9f);
    EXPECT_EQ(pool->CountUsing(), 2);
    // After 0.9 s both requests have 0.1 s left. The next second passes on the unscaled clock only
    // (1.9 s), while game time stays at 0.9 s until the scale is restored and 0.2 s more brings it
    // to 1.1 s.
    platform::Time::set_timeScale(0);
    engine->AdvanceSeconds(1.0f);
    EXPECT_FALSE(unscaled->activeFlag()) << "the unscaled clock runs at time scale 0";
    EXPECT_TRUE(scaled->activeFlag()) << "game time stands still";
    platform::Time::set_timeScale(1);
    engine->AdvanceSeconds(0.2f);
    EXPECT_FALSE(scaled->activeFlag());
    EXPECT_EQ(pool->CountNotUsing(), 2);
    EXPECT_EQ(PoolManager::Instance()->pendingActionDelayCount(true), 0u);
    EXPECT_EQ(PoolManager::Instance()->pendingActionDelayCount(false), 0u);
}

TEST_F(PoolTest, AnImmediatePutInOrGetOutCancelsThePendingOne) {
    Pool<>* pool = MakePool();
    SceneObject* a = pool->GetOut();
    // One request is left pending on each clock, so both have to be cancelled. The 3 s advance
    // below passes both deadlines and would free the element if either survived.
    pool->PutIn(a, 2, true);
    pool->PutIn(a, 2, false);
    EXPECT_TRUE(pool->PutIn(a));
    EXPECT_EQ(pool->GetOut(), a);  // in use again: the old requests must not free it
    engine->AdvanceSeconds(3);
    EXPECT_TRUE(a->activeFlag());
    EXPECT_EQ(pool->CountUsing(), 1);
}

TEST_F(PoolTest, ARepeatedDelayedPutInReplacesThePendingOne) {
    Pool<>* pool = MakePool();
    SceneObject* a = pool->GetOut();
    pool->PutIn(a, 0.5f, true);
    pool->PutIn(a, 2, true);
    // The object has one entry on this clock, with the newer delay. The old request would have
    // fired by 1 s; the new one fires before 2.1 s.
    EXPECT_EQ(PoolManager::Instance()->pendingActionDelayCount(true), 1u);
    engine->AdvanceSeconds(1);
    EXPECT_TRUE(a->activeFlag());
    engine->AdvanceSeconds(1.1f);
    EXPECT_FALSE(a->activeFlag());
}

TEST_F(PoolTest, ARefusedDelayedPutInLeavesTheRegistry) {
    Pool<>* pool = MakePool();
    SceneObject* a = pool->GetOut();
    SceneObject* b = pool->GetOut();
    pool->PutIn(a, 0.5f, true);
    pool->PutIn(b, 0.5f, false);
    engine->Destroy(a);
    pool->PutIn(b);  // free already when its delayed put-in falls due
    pool->PutIn(b, 0.5f, false);
    // The only free element is b, because a was in use when it was destroyed.
    pool->GetOut();  // b again, which cancels its request
    EXPECT_EQ(PoolManager::Instance()->pendingActionDelayCount(false), 0u);
    pool->PutIn(b);
    // A delayed request for an element that is already free is accepted and refused only when it
    // falls due. It must then leave the registry and not be tried again.
    pool->PutIn(b, 0.5f, false);
    engine->AdvanceSeconds(1);
    PoolManager* manager = PoolManager::Instance();
    EXPECT_EQ(manager->pendingActionDelayCount(true), 0u);
    EXPECT_EQ(manager->pendingActionDelayCount(false), 0u);
    EXPECT_EQ(pool->CountAll(), 1);  // a was dropped when its put-in met it
}

TEST_F(PoolTest, RemoveAllWithAndWithoutDestroying) {
    Pool<>* pool = MakePool();
    SceneObject* kept = pool->GetOut();
    // Without destroying, the pool just forgets its elements. The object lives on as a stranger,
    // so a later PutIn refuses it and leaves it active.
    pool->RemoveAll(false);
    EXPECT_EQ(pool->CountAll(), 0);
    EXPECT_FALSE(pool->PutIn(kept));
    EXPECT_TRUE(kept->activeFlag());

    platform::Ref<SceneObject> doomed(pool->GetOut());
    // Adds two free elements to the one in use, so RemoveAll has both kinds to clear.
    pool->Prewarm(3);
    pool->RemoveAll(true);
    engine->RunFrame();
    EXPECT_FALSE(doomed.IsAlive());
    EXPECT_EQ(pool->CountAll(), 0);
    EXPECT_NE(pool->GetOut(), nullptr);  // still registered and usable
}

// Sets up two cases for one sweep: a pool whose model is gone, and a healthy pool with one dead
// free element, one dead used element and one live used element. The first is removed whole; the
// second keeps only its live element.
TEST_F(PoolTest, SweepAfterAnAdditiveLoad) {
    PoolManager* manager = PoolManager::Instance();
    SceneObject* doomedModel = engine->CreateObject("Doomed Model");
    Pool<>* orphan = manager->CreatePool("orphan", doomedModel);
    platform::Ref<SceneObject> orphanElement(orphan->GetOut());
    Pool<>* pool = MakePool();
    SceneObject* freeOne = pool->GetOut();
    SceneObject* usedOne = pool->GetOut();
    pool->GetOut();
    pool->PutIn(freeOne);
    engine->Destroy(doomedModel);
    engine->Destroy(freeOne);
    engine->Destroy(usedOne);
    orphan->PutIn(orphanElement, 1, true);  // its pool goes before this falls due
    // Completes the destroys before the load, so that the sweep finds the objects dead.
    engine->RunFrame();

    // An additive load keeps the current scene, so the manager survives to do the sweep.
    ASSERT_TRUE(engine->LoadEmptyScene("Extra", platform::LoadSceneMode::Additive));
    EXPECT_TRUE(log.Contains("PoolManager remove pool has model null: 1"));
    EXPECT_TRUE(log.Contains("Pool(listUsing) remove all null object count: 1"));
    EXPECT_TRUE(log.Contains("Pool(listNotUsing) remove all null object count: 1"));
    EXPECT_EQ(manager->poolCount(), 1u);
    EXPECT_EQ(manager->GetPool("orphan"), nullptr);
    EXPECT_EQ(pool->CountAll(), 1);
    ASSERT_TRUE(orphanElement.IsAlive());
    EXPECT_TRUE(orphanElement->activeFlag());  // left as it was
    engine->AdvanceSeconds(2);                 // the dropped pool's put-in does nothing
    EXPECT_TRUE(orphanElement->activeFlag());
}

TEST_F(PoolTest, TheManagerLivesInItsSceneOnly) {
    // The first call creates the manager and its object; later calls in the same scene return that
    // one.
    PoolManager* first = PoolManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Pool Manager");
    EXPECT_EQ(PoolManager::Instance(), first);
    first->CreatePool("bullets", model);

    // A second manager placed in the scene removes its own object.
    SceneObject* extra = engine->CreateObject("Second");
    platform::Ref<SceneObject> extraRef(extra);
    extra->AddComponent<PoolManager>();
    engine->RunFrame();
    EXPECT_FALSE(extraRef.IsAlive());
    EXPECT_EQ(PoolManager::Instance(), first);

    platform::Ref<PoolManager> firstRef(first);
    // A load that is not additive replaces the scene and takes the manager with it. A manager
    // pointer must therefore be fetched again through Instance(), which starts with no pools.
    ASSERT_TRUE(engine->LoadEmptyScene("Next"));
    EXPECT_FALSE(firstRef.IsAlive());
    PoolManager* fresh = PoolManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->poolCount(), 0u);
}

}  // namespace
}  // namespace Morvane::PoolSystem
