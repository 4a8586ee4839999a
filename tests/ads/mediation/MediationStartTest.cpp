// The mediation network's one start for its two callers (in both orders), the
// ad unit list and the SDK key, no time limit on the SDK, a callback that
// throws, and the consent step over every SDK consent state and saved status.

#include <gtest/gtest.h>

#include "ads/consent/GdrpDI.h"
#include "ads/consent/PopupGDRPManager.h"
#include "platform/core/SceneObject.h"
#include "tests/ads/MediationFixture.h"

using namespace mediationtest;

namespace {

// Starts the mediation network for its two callers, the facade and the boot, and checks that they
// share a single SDK start. Each caller has a token of its own, initializeWt for the facade and
// initializeExternalWt for the boot, and both finish only after the SDK has reported and the
// consent step is done. The tests vary who calls first, what the SDK answers and whether the
// network still exists by then. A table then runs the consent step over each pair of SDK state and
// saved status.
class MediationStartTest : public MediationFixture {
public:
    // The SDK reports its initialization 30 frames after the call, with that state.
    void SdkInitializesLater(const char* state = "doesNotApply") {
        // Thirty frames leave time for a second caller to arrive while the start is pending. The
        // default state opens no consent popup, so the start can finish without a click.
        Sdk().Script("InitializeSdk", CallScript{Outcome::Ok(state), Delivery::AfterFrames(30)});
    }
};

TEST_F(MediationStartTest, FacadeFirstThenBootGetsTheSameTokenAndItsCallbackNeverRuns) {
    SdkInitializesLater();
    MediationAdsService* service = AddMediation();
    AddFacade({service});
    engine->RunFrames(10);  // the facade starts its networks five frames after its start
    ASSERT_EQ(Sdk().recorder().Count("InitializeSdk"), 1u);
    const auto facadeToken = service->initializeWt;
    ASSERT_TRUE(facadeToken);

    int bootCallbacks = 0;
    // The start is already running, so this callback is dropped and only the token is handed back.
    // A late caller has to read the configuration from that token.
    auto bootToken = service->InitializeFromExternal([&](const SdkConfiguration&) { ++bootCallbacks; });
    // The text says that the init is done or under way already; it is matched as logged.
    EXPECT_TRUE(log.Contains("Đã hoặc đang init rồi"));
    // The facade's start had already made the boot's token, so the late caller joins the pending
    // one.
    EXPECT_EQ(bootToken, service->initializeExternalWt);
    EXPECT_FALSE(bootToken->IsFinished());

    ASSERT_TRUE(RunUntil([&] { return AdsManager::IsInitialized(); }));
    EXPECT_TRUE(bootToken->HasResulted());
    EXPECT_EQ(bootToken->Result().consentDialogState, ConsentDialogState::DoesNotApply);
    EXPECT_EQ(facadeToken, service->initializeWt);
    EXPECT_TRUE(facadeToken->Result());
    EXPECT_EQ(bootCallbacks, 0);
    EXPECT_EQ(Sdk().recorder().Count("InitializeSdk"), 1u);
    EXPECT_EQ(Sdk().recorder().Count("SetSdkKey"), 1u);
}

TEST_F(MediationStartTest, BootFirstRunsItsCallbackBeforeTheTokenAndTheFacadeReusesTheStart) {
    SdkInitializesLater();
    MediationAdsService* service = AddMediation();
    std::vector<std::string> order;
    auto bootToken = service->InitializeFromExternal([&](const SdkConfiguration& c) {
        order.push_back(std::string("callback ") + platform::sdk::ToString(c.consentDialogState));
    });
    // Can be attached after the call because the SDK answers only 30 frames later; the order
    // vector then shows that the callback runs before the token finishes.
    bootToken->OnFinish([&](auto&) { order.push_back("token"); });
    // Taken before the facade exists, so the later comparison shows that the facade's call did not
    // replace it.
    const auto startToken = service->initializeWt;
    AddFacade({service});
    ASSERT_TRUE(RunUntil([&] { return AdsManager::IsInitialized(); }));
    EXPECT_EQ(service->initializeWt, startToken);  // the facade got the existing token
    EXPECT_EQ(Sdk().recorder().Count("InitializeSdk"), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"callback DoesNotApply", "token"}));
    EXPECT_EQ(AdsManager::ListAdsService().size(), 1u);  // kept: the token finished with true
}

TEST_F(MediationStartTest, TheUnitListHoldsBannerInterstitialRewardedKeysAsTheyStandAndTheKeyIsNeverLogged) {
    MediationAdsService* service = AddMediation();
    // The empty id and the repeated i1 below are deliberate: the list must reach the SDK
    // unfiltered and with duplicates kept, as b1, empty, i1, i1, r1.
    service->banner->listPlacementAndroid = {AdsPlacement("default", "b1"), AdsPlacement("second", "")};
    service->interstitial->listPlacementAndroid = {AdsPlacement("default", "i1"),
                                                   AdsPlacement("again", "i1")};
    service->rewarded->listPlacementAndroid = {AdsPlacement("default", "r1")};
    service->InitializeFromExternal();
    // Read without running a frame: both calls are made inside InitializeFromExternal, and the key
    // has to be set before the SDK is initialized.
    const auto calls = Sdk().recorder().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "SetSdkKey");
    // Wrapped in Secret, the key can still be compared by value here, while the printed form of
    // the call checked below does not contain it.
    EXPECT_EQ(calls[0].args, (std::vector<platform::sdk::Arg>{platform::sdk::Secret{"sdk-key-0123456789"}}));
    EXPECT_EQ(calls[1].call, "InitializeSdk");
    EXPECT_EQ(calls[1].args,
              (std::vector<platform::sdk::Arg>{std::vector<std::string>{"b1", "", "i1", "i1", "r1"}}));
    EXPECT_TRUE(Sdk().KeyEquals("sdk-key-0123456789"));
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("sdk-key-0123456789"), std::string::npos) << line;
    EXPECT_EQ(calls[0].ToString().find("sdk-key-0123456789"), std::string::npos);
}

// Both callers started the network, which is destroyed before the SDK
// reports: their tokens still finish (after the consent step), and the boot
// caller's callback still runs.
TEST_F(MediationStartTest, BothCallersTokensFinishWhenTheNetworkIsDestroyedBeforeTheSdkAnswers) {
    SdkInitializesLater("unknown");
    GdrpDI::SetGdrpStatus(GdrpStatus::Denied);  // no popup: the saved answer is passed on
    MediationAdsService* service = AddMediation();
    int bootCallbacks = 0;
    auto bootToken = service->InitializeFromExternal([&](const SdkConfiguration&) { ++bootCallbacks; });
    // Stands in for the facade's call, so both tokens are pending without a facade in the scene.
    const auto facadeToken = service->ExecuteInitialize();
    engine->RunFrames(5);
    // Only 5 of the 30 frames have passed. From here on service must not be used, which is why the
    // test goes on with the tokens it kept.
    engine->Destroy(service->gameObject());
    engine->RunFrame();
    ASSERT_FALSE(bootToken->IsFinished());

    ASSERT_TRUE(RunUntil([&] { return bootToken->IsFinished() && facadeToken->IsFinished(); }, 5));
    EXPECT_TRUE(bootToken->HasResulted());
    EXPECT_EQ(bootToken->Result().consentDialogState, ConsentDialogState::Unknown);
    EXPECT_TRUE(facadeToken->HasResulted());
    EXPECT_TRUE(facadeToken->Result());
    EXPECT_EQ(bootCallbacks, 1);
    // An explicit false, not an empty optional: the saved denial was passed to the SDK even though
    // the network was gone.
    EXPECT_EQ(Sdk().hasUserConsent(), std::optional<bool>(false));
}

TEST_F(MediationStartTest, AnSdkThatNeverReportsLeavesBothTokensPendingWithoutATimeLimit) {
    Sdk().Script("InitializeSdk", CallScript{Outcome::Never(), {}});
    MediationAdsService* service = AddMediation();
    AddFacade({service});
    // Far longer than the start takes in the other tests, so a hidden time limit would finish a
    // token here.
    engine->AdvanceSeconds(120);
    ASSERT_TRUE(service->initializeExternalWt);
    EXPECT_FALSE(service->initializeExternalWt->IsFinished());
    EXPECT_FALSE(service->initializeWt->IsFinished());
    EXPECT_FALSE(AdsManager::IsInitialized());
}

TEST_F(MediationStartTest, ACallbackThatThrowsIsLoggedAndTheTokensStillFinish) {
    Sdk().SetConsentDialogState(ConsentDialogState::DoesNotApply);
    MediationAdsService* service = AddMediation();
    auto token = service->InitializeFromExternal(
        [](const SdkConfiguration&) { throw std::runtime_error("tracking exploded"); });
    engine->RunFrames(2);
    EXPECT_TRUE(token->HasResulted());
    EXPECT_TRUE(service->initializeWt->HasResulted());
    EXPECT_TRUE(log.Contains("tracking exploded"));
}

// --- the consent step: SDK consent state x saved status ---

struct ConsentCase {
    ConsentDialogState state;
    GdrpStatus saved;
    bool popup;                   // the popup opens (and the test accepts it)
    // Empty means that the SDK is not told anything, which is different from false, a refusal
    // passed on.
    std::optional<bool> consent;  // what reaches the SDK
    GdrpStatus savedAfter;
};

class ConsentStepTest : public MediationFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentStepTest, PassesOrAsksForConsentAsTheStateAndTheSavedStatusSay) {
    const ConsentCase c = GetParam();
    // Set before the start, because the consent step reads the saved status to decide whether to
    // ask.
    GdrpDI::SetGdrpStatus(c.saved);
    Sdk().SetConsentDialogState(c.state);
    MediationAdsService* service = AddMediation();
    auto token = service->InitializeFromExternal();
    engine->RunFrames(2);
    EXPECT_TRUE(log.Contains(platform::sdk::ToString(c.state)));
    auto* view = ConsentView();
    // Checks both directions: a popup that is missing and one that opens when the answer is
    // already known.
    EXPECT_EQ(view != nullptr, c.popup);
    if (c.popup) {
        EXPECT_FALSE(token->IsFinished());  // waiting for the answer
        engine->AdvanceSeconds(1);          // the popup has opened
        auto* popup = view->gameObject()->GetComponent<PopupGDRPManager>();
        ASSERT_TRUE(popup->buttonAccept.Lock()->Click());
        engine->RunFrames(2);
    }
    EXPECT_TRUE(token->HasResulted());
    EXPECT_TRUE(service->initializeWt->HasResulted());
    EXPECT_EQ(Sdk().hasUserConsent(), c.consent);
    // The condition tests whether the optional holds a value, not the value: a saved denial holds
    // false and still expects one call, while an empty one expects none.
    EXPECT_EQ(Sdk().recorder().Count("SetHasUserConsent"), c.consent ? 1u : 0u);
    EXPECT_EQ(GdrpDI::GetGdrpStatus(), c.savedAfter);
}

using S = ConsentDialogState;
using G = GdrpStatus;
// Unknown and Applies behave alike: they ask when nothing is saved and otherwise pass on the saved
// answer. DoesNotApply neither asks nor passes anything on, and leaves the saved status as it was.
// For example, Applies with Denied opens no popup, sends false and stays Denied.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsentStepTest,
    ::testing::Values(ConsentCase{S::Unknown, G::NotDetermined, true, true, G::Authorized},
                      ConsentCase{S::Unknown, G::Denied, false, false, G::Denied},
                      ConsentCase{S::Unknown, G::Authorized, false, true, G::Authorized},
                      ConsentCase{S::Applies, G::NotDetermined, true, true, G::Authorized},
                      ConsentCase{S::Applies, G::Denied, false, false, G::Denied},
                      ConsentCase{S::Applies, G::Authorized, false, true, G::Authorized},
                      ConsentCase{S::DoesNotApply, G::NotDetermined, false, std::nullopt, G::NotDetermined},
                      ConsentCase{S::DoesNotApply, G::Denied, false, std::nullopt, G::Denied},
                      ConsentCase{S::DoesNotApply, G::Authorized, false, std::nullopt, G::Authorized}));

}  // namespace
