// The small components around the purchase layer: the processing overlay
// (opened and closed by the streams, its icon turning on unscaled time, a
// missing template), the restore button's toasts, and the additional
// initializers that run before the store service.

#include "framework/toast/ToastMultiple.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "services/purchase/ButtonRestorePurchase.h"
#include "tests/services/purchase/PurchaseFixture.h"

namespace Morvane::IAPSystem::testing {
namespace {

using platform::LogLevel;
using platform::sdk::Delivery;
using platform::sdk::Outcome;

using PurchaseComponentsTest = PurchaseFixture;

// Follows one overlay through a purchase and then a restore: the before-event opens it with the
// text for that request, and it is hidden again by the time the request has ended.
TEST_F(PurchaseComponentsTest, TheOverlayShowsWhatRunsAndItsIconTurnsOnUnscaledTime) {
    RunUntilInitialized();
    // The answer is held back for 30 frames so that the overlay is still open during the quarter
    // second measured below. An immediate answer would close it before the icon could be observed.
    store().Script("Purchase", {Outcome::Ok(), Delivery::AfterFrames(30)});
    platform::Time::set_timeScale(0);  // a paused game still shows the turning icon
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    IapProcessOverlayUI* ui = overlay();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->transform()->parent(), engine->Find("Overlay Holder")->transform());
    EXPECT_EQ(ui->textNotify.Lock()->text(), "Transaction in progress...");
    platform::Transform* icon = ui->loadingIcon.Lock();
    const float before = icon->localEulerAngles().z;
    engine->AdvanceSeconds(0.25f);
    // The angle wraps at 360 degrees, so the difference is shifted and reduced to the range from 0
    // to 360: a turn from 350 to 35 gives -315, plus 360 is 45. The expected 45 degrees in 0.25 s
    // mean 180 degrees a second, and the tolerance of 2 absorbs frame steps.
    EXPECT_NEAR(std::fmod(icon->localEulerAngles().z - before + 360.0f, 360.0f), 45.0f, 2.0f);
    RunUntilDone(token);
    // Hidden but not destroyed, as the pointer comparison after the restore shows.
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(token->Result().success);

    store().Script("RestorePurchases", {Outcome::Ok(), Delivery::AfterFrames(2)});
    IAPManager::RestorePurchases();
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(overlay(), ui);  // made once
    EXPECT_EQ(ui->textNotify.Lock()->text(), "Restoring purchase...");
    engine->RunFrames(5);
    EXPECT_FALSE(overlayShown());
}

class MissingOverlayTest : public PurchaseFixture {
protected:
    // The flag has to be set before the base SetUp() runs, because that is where it decides which
    // resources are written.
    void SetUp() override {
        withOverlayTemplate = false;
        PurchaseFixture::SetUp();
    }
};

// The overlay is only a view of the request: without its template the purchase still succeeds and
// the failure shows up in the log alone.
TEST_F(MissingOverlayTest, AMissingTemplateIsLoggedAtEachEventAndTheRequestStillRuns) {
    RunUntilInitialized();
    auto token = IAPManager::PurchaseProduct(kRemoveAds);
    // No frame is run between the call and this read. With nothing scripted for "Purchase", the
    // store answers within the call.
    EXPECT_TRUE(token->Result().success);
    EXPECT_EQ(overlay(), nullptr);
    const std::string error =
        "Cannot load the purchase overlay template at \"Morvane/IAPSystem/IapProcessOverlay/Iap Process "
        "Overlay UI\"";
    int count = 0;
    // rfind with position 0 matches only at the start of the text, so this counts entries that
    // begin with the message, whatever follows the path.
    for (const std::string& text : log.Texts(LogLevel::Error)) count += text.rfind(error, 0) == 0 ? 1 : 0;
    EXPECT_EQ(count, 2);  // the before- and the after-event each tried
}

TEST_F(PurchaseComponentsTest, TheRestoreButtonToastsTheOutcome) {
    RunUntilInitialized();
    platform::SceneObject* object = engine->CreateObject("Restore");
    auto* button = object->AddComponent<platform::Button>();
    auto* restore = object->AddComponent<ButtonRestorePurchase>();
    (void)restore;
    // Fields are engine data; here the button is wired after creation, as Awake would find it.
    restore->button = button;
    restore->Awake();
    // Reads the label of each toast still showing, in list order. Earlier toasts stay in the list,
    // so every expectation below includes the ones before it.
    auto toasts = [] {
        std::vector<std::string> out;
        for (auto& r : ToastSystem::ToastMultiple::Instance()->m_listViewMessageShowing)
            out.push_back(r.Lock()->gameObject()->GetComponentInChildren<platform::TextLabel>()->text());
        return out;
    };
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Restore purchase success"}));

    // The fault arrives one frame later, which leaves the first request pending when the second
    // click comes. Both clicks end in the same "failed" text: one for the refusal, one for the
    // fault.
    store().Script("RestorePurchases", {Outcome::Fault({"offline"}), Delivery::AfterFrames(1)});
    ASSERT_TRUE(button->Click());
    ASSERT_TRUE(button->Click());  // refused at once: another request is pending
    engine->RunFrames(5);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Restore purchase success", "Restore purchase failed",
                                                  "Restore purchase failed"}));
}

// An initializer whose token the test finishes; one that throws.
class TestInitializer : public AdditionalInitializer {
public:
    bool throws = false;
    // Created together with the component, so a test can finish it whenever it likes,
    // independently of when Initialize() is called.
    std::shared_ptr<RxSystem::WaitToken<>> token = RxSystem::WaitToken<>::Create();
    // Makes "throws" settable from the scene text. The token is not scene data and is reached
    // through On().
    void Fields(platform::FieldVisitor& v) override { v("throws", throws); }
    std::shared_ptr<RxSystem::WaitToken<>> Initialize() override {
        // Throws before a token is handed out, so the caller has nothing to wait for from this
        // initializer.
        if (throws) throw std::runtime_error("initializer broke");
        return token;
    }
};

class AdditionalInitializerTest : public PurchaseFixture {
protected:
    void SetUp() override {
        // Both texts must be in place before the base SetUp(), which builds and loads the scene
        // from them. The broken initializer stands between two working ones, to show that its
        // exception does not stop the list.
        managerFields = R"({ "iapServiceId": "store",
            "listIapService": [ { "ref": 1, "component": "StoreIAPService" } ],
            "listAdditionInitializer": [ { "ref": 3, "component": "TestInitializer" },
                                         { "ref": 4, "component": "TestInitializer" },
                                         { "ref": 5, "component": "TestInitializer" } ] })";
        // Starts with a comma because it is pasted directly behind the fixture's last object. Ids
        // 1 and 2 are taken there, so these begin at 3.
        extraObjects = R"(,
          { "id": 3, "name": "First", "components": [ { "type": "TestInitializer" } ] },
          { "id": 4, "name": "Broken", "components": [ { "type": "TestInitializer", "fields": { "throws": true } } ] },
          { "id": 5, "name": "Third", "components": [ { "type": "TestInitializer" } ] })";
        PurchaseFixture::SetUp();
    }
    // The base SetUp() calls this before it loads the scene, so the type name used in the JSON can
    // be resolved.
    void RegisterExtraTypes(platform::ComponentRegistry& registry) override {
        registry.Register<TestInitializer>("TestInitializer");
    }
    // For names known to be in the scene: the result of Find() is dereferenced without a check.
    TestInitializer* On(const char* name) { return engine->Find(name)->GetComponent<TestInitializer>(); }
};

TEST_F(AdditionalInitializerTest, TheStoreWaitsForEveryInitializerInListOrder) {
    engine->RunFrames(5);
    EXPECT_EQ(manager()->initializationStatus, InitializationStatus::Initializing);
    // The second initializer has already thrown although the first token is still open, so the
    // manager does not wait for one initializer before it starts the next.
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "initializer broke"));
    On("Third")->token->SetResult();  // finished out of order: the first is still awaited
    engine->RunFrames(3);
    // Third is done and Broken has thrown, so First alone holds back the store's Initialize call.
    EXPECT_EQ(store().recorder().Count("Initialize"), 0u);
    On("First")->token->SetFault("first failed");  // any outcome ends the wait
    engine->RunFrames(2);
    // Exactly one call: a faulted initializer neither prevents the store's initialisation nor
    // repeats it.
    EXPECT_EQ(store().recorder().Count("Initialize"), 1u);
    EXPECT_TRUE(IAPManager::IsInitialized());
}

}  // namespace
}  // namespace Morvane::IAPSystem::testing
