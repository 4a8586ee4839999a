// The saved consent status and the consent popup: a fresh save reads
// NotDetermined and an answer survives a reopened database; the popup opens
// once (a second opening logs and returns the same token); accept finishes the
// token and closes the view; the two link buttons open the addresses of the
// view's engine data, whatever they are set to; a popup without addresses
// opens nothing.

#include <gtest/gtest.h>

#include "ads/consent/GdrpDI.h"
#include "ads/consent/PopupGDRPManager.h"
#include "platform/core/SceneObject.h"
#include "tests/ads/MediationFixture.h"

using namespace mediationtest;

namespace {

class ConsentTest : public MediationFixture {
public:
    PopupGDRPManager* Popup() {
        return Morvane::ViewAnimSystem::ViewManager::GetView(PopupGDRPManager::viewName)
            ->gameObject()
            ->GetComponent<PopupGDRPManager>();
    }
};

TEST_F(ConsentTest, TheSavedStatusStartsNotDeterminedAndAnAnswerSurvivesAReopenedDatabase) {
    EXPECT_EQ(GdrpDI::GetGdrpStatus(), GdrpStatus::NotDetermined);
    GdrpDI::SetGdrpStatus(GdrpStatus::Authorized);
    MorvaneRx::onApplicationPause.Emit(true);  // a pause writes every change at once
    Morvane::SaveGameSystem::SaveGame::ResetForTesting();
    Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
    Morvane::SaveGameSystem::SaveGame::Login();
    EXPECT_EQ(GdrpDI::GetGdrpStatus(), GdrpStatus::Authorized);
}

TEST_F(ConsentTest, ThePopupOpensOnceAndAcceptFinishesItsTokenAndClosesTheView) {
    auto token = PopupGDRPManager::OpenStatic();
    ASSERT_TRUE(token);
    engine->AdvanceSeconds(1);
    auto* view = ConsentView();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->gameObject()->activeFlag());
    EXPECT_EQ(PopupGDRPManager::OpenStatic(), token);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Popup GDRP đang show rồi"));
    EXPECT_FALSE(token->IsFinished());
    ASSERT_TRUE(Popup()->buttonAccept.Lock()->Click());
    EXPECT_TRUE(token->Result());
    engine->AdvanceSeconds(1);
    EXPECT_FALSE(view->gameObject()->activeFlag());
    EXPECT_EQ(PopupGDRPManager::OpenStatic(), token);  // kept after the answer
}

TEST_F(ConsentTest, TheLinkButtonsOpenTheAddressesSetInEngineData) {
    PopupGDRPManager::OpenStatic();
    engine->AdvanceSeconds(1);
    PopupGDRPManager* popup = Popup();
    ASSERT_TRUE(popup->buttonTermOfService.Lock()->Click());
    ASSERT_TRUE(popup->buttonPrivacyPolicy.Lock()->Click());
    EXPECT_EQ(platform::Application::openedUrls(),
              (std::vector<std::string>{"https://www.morvane.example/terms-of-service",
                                        "https://www.morvane.example/privacy-policy"}));
    platform::Application::ClearOpenedUrls();
    popup->termsOfServiceUrl = "https://legal.example.org/tos";
    popup->privacyPolicyUrl.clear();
    popup->buttonTermOfService.Lock()->Click();
    popup->buttonPrivacyPolicy.Lock()->Click();
    EXPECT_EQ(platform::Application::openedUrls(),
              (std::vector<std::string>{"https://legal.example.org/tos"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The consent popup has no privacy policy address"));
}

}  // namespace
