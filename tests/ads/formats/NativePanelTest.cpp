// The native panel: it waits for the ads facade with a half-second poll of
// real time, fills its labels and images from one ad and shows it once per
// request; the star rating's text.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "ads/AdsModule.h"
#include "ads/fake/FakeAdsService.h"
#include "ads/formats/native/NativePanel.h"
#include "platform/core/SceneObject.h"
#include "platform/media/MediaTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "reactive/SubscribeExtension.h"
#include "tests/ads/AdsTestDoubles.h"

using namespace adstest;

namespace {

// Drives a NativePanel on a simulated engine, with PanelUi building the panel and two fixtures
// standing behind it. In NativePanelTest an ad is made ready by hand and a request ends within the
// call; in NativePanelFakeNetworkTest the answer takes time, so the running state can be seen.
// Both fixtures count OnAfterValidate events in requests, which is how the tests tell one request
// from two. A panel is built inactive, then adjusted, then enabled, because enabling is what
// starts the automatic show.
constexpr float kStep = 0.125f;  // exact in binary, so poll times add up exactly

// A panel with every part set, on an inactive object until Enable().
struct PanelUi {
    platform::SceneObject* root = nullptr;
    NativePanel* panel = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::TextLabel *headline, *body, *callToAction, *rating, *advertiser, *store, *price;
    platform::RawImage *icon, *choices, *mainBg, *extra;

    explicit PanelUi(platform::Engine& engine) {
        root = engine.CreateObject("Native Panel");
        // Switched off before the panel component is added, so nothing starts on enable until the
        // parts are set and a test has had its chance to change autoShowOnEnable.
        root->SetActive(false);
        group = root->AddComponent<platform::CanvasGroup>();
        panel = root->AddComponent<NativePanel>();
        panel->canvasGroup = group;
        auto label = [&](const char* name) {
            auto* child = engine.CreateObject(name);
            child->transform()->SetParent(root->transform());
            return child->AddComponent<platform::TextLabel>();
        };
        auto image = [&](const char* name) {
            auto* child = engine.CreateObject(name);
            child->transform()->SetParent(root->transform());
            return child->AddComponent<platform::RawImage>();
        };
        panel->textHeadline = headline = label("Headline");
        panel->textBody = body = label("Body");
        panel->textCallToAction = callToAction = label("Call To Action");
        panel->textStarRating = rating = label("Rating");
        panel->textAdvertiser = advertiser = label("Advertiser");
        panel->textStore = store = label("Store");
        panel->textPrice = price = label("Price");
        panel->imageMainIcon = icon = image("Icon");
        panel->imageChoicesIcon = choices = image("Choices");
        panel->imageMainBg = mainBg = image("Main Image");
        // Reachable only through listImageOptional, so a test can tell the optional images from
        // the three fixed ones.
        extra = image("Extra Image");
        panel->listImageOptional = {extra};
    }
    void Enable() { root->SetActive(true); }
};

class NativePanelTest : public AdsFixture {
public:
    void SetUp() override {
        AdsFixture::SetUp();
        a = AddNetwork("A", 1.3f);
        a->WithKeyedPlacements();
        AddFacade({a}, 1000);
        // Refused requests raise this event too, so requests counts what the panel asked for and
        // not what it showed. The handle is kept in subs for the length of the test.
        subs.push_back(
            Morvane::RxSystem::Subscribe(AdsManager::Native().PhaseEvents.OnAfterValidate,
                                         [this](const OnAfterValidateNativeData&) { ++requests; }));
    }
    // Load comes first because the cell marked as loaded is the one fetched from the service
    // afterwards. No facade has to be initialized for this: the first test calls it before that
    // point.
    void MakeReady() {
        a->NativeService().Load("default");
        a->NativeService().Cell("default")->SetAdsLoaded();
    }
    TestNetwork* a = nullptr;
    int requests = 0;
    std::vector<Morvane::RxSystem::DisposablePtr> subs;
};

TEST_F(NativePanelTest, WaitsForTheFacadeWithAHalfSecondPollThenFillsAndShows) {
    // The ad is ready from the start, so the facade's initialization is the only thing the panel
    // still waits for.
    MakeReady();
    PanelUi ui(*engine);
    ui.Enable();
    const float enabledAt = Now();
    // Enabling with auto show makes the panel transparent at once, so its empty labels are not
    // seen during the wait.
    EXPECT_EQ(ui.group->alpha, 0);
    while (!AdsManager::IsInitialized() && Now() < 20) engine->RunFrame(kStep);
    ASSERT_TRUE(AdsManager::IsInitialized());
    const float initializedAt = Now();
    // Not polled every frame: the frame that initializes the facade shows nothing yet.
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(ui.group->alpha, 0);
    EXPECT_EQ(ui.headline->text(), "");
    while (requests == 0 && Now() < 20) engine->RunFrame(kStep);
    const float shownAt = Now();
    EXPECT_GT(shownAt, initializedAt);
    // The wait after initialization is one poll interval at the longest; the small addend absorbs
    // float error in the subtraction.
    EXPECT_LE(shownAt - initializedAt, NativePanel::kInitializedPollSeconds + 1e-3f);
    const float sinceEnable = shownAt - enabledAt;
    // Polls fall on whole multiples of half a second from the enable. A show after 1.5 s gives 3
    // and passes, while one after 1.375 s gives 2.75, a quarter away from the nearest whole
    // number, and fails.
    EXPECT_NEAR(sinceEnable / 0.5f, std::round(sinceEnable / 0.5f), 1e-3f) << sinceEnable;

    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ui.group->alpha, 1);
    // The flag marks a running request, not a visible ad: it is false here although the panel is
    // opaque.
    EXPECT_FALSE(ui.panel->isShowing);
    EXPECT_EQ(ui.headline->text(), "Play now");
    EXPECT_EQ(ui.rating->text(), "4.0");
    EXPECT_EQ(ui.body->text(), "");  // the network gave no body
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Show Native Ads Success"));
    EXPECT_FALSE(ui.panel->crAutoShow.IsValid());
}

TEST_F(NativePanelTest, ARefusedRequestLeavesThePanelTransparentAndIsNotRetried) {
    RunUntilInitialized();
    PanelUi ui(*engine);
    ui.Enable();
    EXPECT_EQ(requests, 1);  // initialized already: asked at once
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "No ads ready"));
    EXPECT_FALSE(ui.panel->isShowing);
    // Three seconds span six poll intervals, so a panel that kept polling after the refusal would
    // raise the count.
    engine->AdvanceSeconds(3);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ui.group->alpha, 0);
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "Show Native Ads Success"));
    // The next enable tries again, now with a ready ad.
    MakeReady();
    // Auto show runs on the change from inactive to active, so the object has to be switched off
    // before Enable() can start it again.
    ui.root->SetActive(false);
    ui.Enable();
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(ui.group->alpha, 1);
}

TEST_F(NativePanelTest, WithoutAutoShowOnlyShowAsks) {
    RunUntilInitialized();
    MakeReady();
    PanelUi ui(*engine);
    // Has to precede Enable(), which would otherwise send a request immediately, the facade being
    // initialized.
    ui.panel->autoShowOnEnable = false;
    ui.Enable();
    engine->AdvanceSeconds(1);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(ui.group->alpha, 1);  // untouched
    ui.panel->Show();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ui.rating->text(), "4.0");
}

// The simulated network answers after a delay, so a request stays running.
class NativePanelFakeNetworkTest : public AdsFixture {
public:
    void SetUp() override {
        AdsFixture::SetUp();
        platform::RegisterRenderTypes(engine->registry());
        platform::RegisterMediaTypes(engine->registry());
        RegisterAdsTypes(engine->registry());
        auto* fake = engine->CreateObject("Fake Ads")->AddComponent<FakeAds::FakeAdsService>();
        fake->serviceId = FakeAds::FakeAdsService::id;
        fake->activeMode = FakeAds::FakeAdsActiveMode::On;
        AddFacade({});
        // Listed before RunUntilInitialized(), so that the facade finds the service when it
        // initializes.
        facade->listAdsService.emplace_back(fake);
        RunUntilInitialized();
        subs.push_back(
            Morvane::RxSystem::Subscribe(AdsManager::Native().PhaseEvents.OnAfterValidate,
                                         [this](const OnAfterValidateNativeData&) { ++requests; }));
    }
    int requests = 0;
    std::vector<Morvane::RxSystem::DisposablePtr> subs;
};

TEST_F(NativePanelFakeNetworkTest, EnablingAgainWhileARequestRunsStartsNoSecondOne) {
    PanelUi ui(*engine);
    ui.Enable();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(ui.panel->isShowing);
    // Half a second is too short for the fake network to answer, so the request is still open when
    // the panel is switched off and on.
    engine->AdvanceSeconds(0.5f);
    ui.root->SetActive(false);
    ui.Enable();
    ui.panel->Show();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ui.group->alpha, 0);
    engine->AdvanceSeconds(1);
    EXPECT_FALSE(ui.panel->isShowing);
    EXPECT_EQ(requests, 1);
    // The first request outlives the disable and enable: its result still fills the panel and
    // makes it opaque, with the count unchanged.
    EXPECT_EQ(ui.group->alpha, 1);

    EXPECT_EQ(ui.headline->text(), "Fake Headline");
    EXPECT_EQ(ui.body->text(), "Fake Body");
    EXPECT_EQ(ui.callToAction->text(), "Fake Call To Action");
    EXPECT_EQ(ui.advertiser->text(), "Fake Advertiser");
    EXPECT_EQ(ui.store->text(), "Fake Store");
    EXPECT_EQ(ui.price->text(), "Fake Price");
    // The rating varies, so only its form is checked. The whole text must match: "4.0" to "4.9"
    // and "5.0" pass, "5.1" and "4.25" do not.
    EXPECT_TRUE(std::regex_match(ui.rating->text(), std::regex("4\\.[0-9]|5\\.0"))) << ui.rating->text();
    EXPECT_NE(ui.icon->texture(), nullptr);
    EXPECT_NE(ui.choices->texture(), nullptr);
    EXPECT_NE(ui.mainBg->texture(), nullptr);  // the first image element is the main image
    EXPECT_EQ(ui.extra->texture(), nullptr);   // the network fills one picture only

    // Finished: the next request goes out.
    ui.panel->Show();
    EXPECT_EQ(requests, 2);
}

TEST_F(AdsFixture, NativePanelWithoutAFacadeOnlyLogs) {
    PanelUi ui(*engine);
    // Leaves the explicit Show() below as the one call that can log the warning.
    ui.panel->autoShowOnEnable = false;
    ui.Enable();
    ui.panel->Show();
    EXPECT_FALSE(ui.panel->isShowing);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "NativePanel cannot show: there is no AdsManager"));
}

// Ties are judged on the decimal value, not on the stored float. 4.35f is stored slightly below
// 4.35, so plain one-decimal printing gives 4.3, yet 4.4 is expected. 4.25f is an exact tie, which
// rounding to even would turn into 4.2. 4.95f shows the carry into the whole number.
TEST(NativePanelRatingTest, OneDecimalWithHalvesAwayFromZero) {
    const struct {
        float rating;
        const char* text;
    } cases[] = {
        {4.0f, "4.0"},  {5.0f, "5.0"},  {4.3f, "4.3"},  {4.25f, "4.3"}, {4.35f, "4.4"},
        {4.45f, "4.5"}, {4.05f, "4.1"}, {4.95f, "5.0"}, {4.04f, "4.0"}, {0.0f, "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(NativePanel::FormatStarRating(c.rating), c.text) << c.rating;
}

}  // namespace
