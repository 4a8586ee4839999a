// The cross-promotion module without a publisher to ask: the load-time hook
// and its kept object, the host rules, the cache names and reply records, and
// the presenters' failure, visibility and retry schedule on the virtual clock.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/Time.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/CanvasGroup.h"
#include "services/crosspromo/CrossAdvCache.h"
#include "services/crosspromo/CrossAdvImageMesh.h"
#include "services/crosspromo/CrossAdvImageUI.h"
#include "services/crosspromo/CrossAdvRespondModel.h"
#include "services/crosspromo/CrossAdvVideoMesh.h"
#include "services/crosspromo/CrossAdvVideoUI.h"
#include "tests/services/crosspromo/CrossAdvRig.h"

using namespace crosspromotest;
using namespace TundrelSDK::CrossAdv;

namespace {

// The rig sets no host, so this is the module's idle path. No frames are run before the checks,
// which means the object, its folders and the end of the fetch are all due within the load itself.
TEST(CrossAdvStartup, TheHookMakesOneKeptObjectWithItsFoldersAndAsksNothingWithoutAHost) {
    CrossAdvRig rig;
    ASSERT_TRUE(rig.Boot());
    platform::SceneObject* object = rig.engine->Find("TundrelAdv");
    ASSERT_TRUE(object);
    CrossAdv* ads = object->GetComponent<CrossAdv>();
    ASSERT_TRUE(ads);
    EXPECT_EQ(CrossAdv::Instance(), ads);
    EXPECT_TRUE(std::filesystem::is_directory(rig.ImageFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(rig.VideoFolder()));
    // Nothing is requested while the host is empty, and the fetch still ends.
    EXPECT_TRUE(CrossAdv::fetchDone);
    EXPECT_TRUE(rig.log.Contains("[Tundrel] Cross Ads not fetched: no publisher host is set"));
    for (const std::string& line : rig.log.Texts())
        EXPECT_EQ(line.find("[Tundrel] Cross Ads Fetching url: "), std::string::npos) << line;
    // Without a reply the list has no value at all, which is different from a list that arrived
    // empty.
    EXPECT_FALSE(CrossAdv::CrossAdvData.has_value());

    // The object survives a single-mode load; a second component is removed, not its object.
    ASSERT_TRUE(rig.Load("Level", SceneOf(R"({ "id": 1, "name": "Other", "components": [] })")));
    // Comparing the pointer tells a kept object from a new one made under the same name.
    EXPECT_EQ(rig.engine->Find("TundrelAdv"), object);
    platform::SceneObject* other = rig.engine->Find("Other");
    // Held through a Ref because the component is about to be destroyed: Lock then gives null,
    // where a plain pointer would dangle.
    platform::Ref<CrossAdv> second(other->AddComponent<CrossAdv>());
    // The duplicate is gone after this frame; its object and the first instance must be left as
    // they were.
    rig.engine->RunFrame();
    EXPECT_FALSE(second.Lock());
    EXPECT_FALSE(other->IsDestroyed());
    EXPECT_EQ(CrossAdv::Instance(), ads);
}

TEST(CrossAdvHost, OnlyHttpsOrLoopbackHttpIsAskedAndARefusedHostEndsTheFetch) {
    struct Case {
        const char* host;
        const char* expect;  // the checked host, or the reason it is refused
    };
    // A closing slash is dropped, so a request path that begins with a slash can be joined on;
    // ports and paths stay. A query or fragment is refused, since the request adds its own query
    // to the end.
    const Case cases[] = {
        {"https://ads.example.com/", "https://ads.example.com"},
        {"https://ads.example.com:8443/cross", "https://ads.example.com:8443/cross"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost", "http://localhost"},
        {"http://ads.example.com", "the publisher host must use https"},
        {"ftp://ads.example.com", "the publisher host must use https"},
        {"file:///etc", "the publisher host is not an absolute web address"},
        {"ads.example.com", "the publisher host is not an absolute web address"},
        {"https://ads.example.com/x?bundle=other",
         "the publisher host must not hold a query, a fragment or spaces"},
        {"https://ads.example.com/#x", "the publisher host must not hold a query, a fragment or spaces"},
    };
    for (const Case& c : cases) {
        std::string why;
        std::string checked = CrossAdvSettings::CheckedHost(c.host, &why);
        // Takes whichever of the two results is filled, so one column can hold both kinds of
        // expectation.
        EXPECT_EQ(checked.empty() ? why : checked, c.expect) << c.host;
        // Accepted hosts stop here, as booting with them would send a real request.
        if (!checked.empty()) continue;
        // A refused host is never asked; the fetch ends at once.
        CrossAdvRig rig;
        // Comes after the rig is built and before Boot, whose hook reads the host.
        CrossAdvSettings::SetPublisherHost(c.host);
        ASSERT_TRUE(rig.Boot());
        EXPECT_TRUE(CrossAdv::fetchDone) << c.host;
        EXPECT_TRUE(rig.log.Contains(platform::LogLevel::Warning,
                                     std::string("[Tundrel] Cross Ads not fetched: ") + c.expect))
            << c.host;
        EXPECT_EQ(rig.log.Count("[Tundrel] Cross Ads Fetching url: "), 0);
    }
}

// A file name is 32 lowercase hex digits followed by an extension, or by nothing when the URL's
// ending is not acceptable. The digits depend on the whole URL, query included, while the
// extension comes from the path alone.
TEST(CrossAdvCache, FileNamesAreAHashOfTheWholeUrlWithACheckedExtension) {
    const std::string banner = CrossAdvCache::FileName("https://cdn.example/a/banner.png");
    EXPECT_EQ(banner.size(), 32u + 4u);
    EXPECT_EQ(banner.substr(32), ".png");
    // Finding the first other character at index 32 proves that the 32 before it are all hex
    // digits; index 32 is the dot.
    EXPECT_EQ(banner.find_first_not_of("0123456789abcdef"), 32u);
    EXPECT_EQ(CrossAdvCache::FileName("https://cdn.example/a/banner.png"), banner) << "stable across calls";
    // Two apps with media of one file name, or one URL with another query, never share a file.
    EXPECT_NE(CrossAdvCache::FileName("https://cdn.example/b/banner.png"), banner);
    // The query changes the digits though the extension stays .png, so a new version of a picture
    // does not reuse the old file.
    EXPECT_NE(CrossAdvCache::FileName("https://cdn.example/a/banner.png?v=2"), banner);

    struct Case {
        const char* url;
        const char* extension;
    };
    // The query and fragment are cut before the extension is read, and .MP4 becomes .mp4. A dot
    // counts only in the last segment, so "x.p/ng" gives nothing, and neither does the dot in a
    // bare host name. Endings that are too long, empty or hold a percent sign are dropped, leaving
    // the digits alone.
    const Case cases[] = {
        {"https://cdn.example/a/banner.png?v=2#top", ".png"},
        {"https://cdn.example/a/Clip.MP4", ".mp4"},
        {"https://cdn.example/a/", ""},
        {"https://cdn.example/a/..", ""},
        {"https://cdn.example/a/../../../etc/passwd", ""},
        {"https://cdn.example/a/x.p/ng", ""},
        {"https://cdn.example/a/x.toolongext", ""},
        {"https://cdn.example/a/x.p%2Fg", ""},
        {"https://cdn.example/a/x.", ""},
        {"https://cdn.example", ""},
    };
    for (const Case& c : cases) {
        const std::string name = CrossAdvCache::FileName(c.url);
        // For a name without an extension the length is exactly 32, and substr at the end of a
        // string gives an empty string instead of throwing.
        EXPECT_EQ(name.substr(32), c.extension) << c.url;
        // With no separator in it, the name cannot lead out of the folder it is joined to.
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << c.url;
    }

    // The scheme is matched without regard to case.
    for (const char* web : {"http://cdn.example/x.png", "HTTPS://cdn.example/x.png", "https://127.0.0.1:9/x"})
        EXPECT_TRUE(CrossAdvCache::IsWebUrl(web)) << web;
    for (const char* other : {"", "file:///etc/passwd", "ftp://cdn.example/x.png", "javascript:alert(1)",
                              "/local/x.png", "https://"})
        EXPECT_FALSE(CrossAdvCache::IsWebUrl(other)) << other;
}

TEST(CrossAdvRespondModel, FieldsAreReadByNameAndKeepTheirDefaultsOtherwise) {
    // Starts at a value no count can have, so the 2 expected below must have been written by
    // FromJson.
    int skipped = -1;
    auto model = CrossAdvRespondModel::FromJson(R"({
        "status": 7, "info": { "bundle": "com.x", "platform": "android" },
        "data": [
          { "id": 3, "app_key": "k", "platform": "android", "title": "Tower", "description": "d",
            "button_text": "Install", "click_url": "https://store/t", "imp_url": "https://imp/t",
            "creative_video": ["https://v/1.mp4", 5, "https://v/2.mp4"], "creative_image": ["https://i/1.png"] },
          { "title": 12, "creative_image": "https://not-a-list", "unknown": true },
          "not a record", 4 ] })",
                                                nullptr, &skipped);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->status, 7);
    EXPECT_EQ(model->info.bundle, "com.x");
    ASSERT_TRUE(model->data);
    // Of the four entries the two records are kept in order, and the text and the number are
    // counted as skipped.
    ASSERT_EQ(model->data->size(), 2u);
    EXPECT_EQ(skipped, 2);
    const CrossAdvRespondData& first = *(*model->data)[0];
    EXPECT_EQ(first.id, 3);
    EXPECT_EQ(first.title, "Tower");
    EXPECT_EQ(first.button_text, "Install");
    EXPECT_EQ(first.click_url, "https://store/t");
    EXPECT_EQ(first.imp_url, "https://imp/t");
    // The 5 between the two addresses is left out without losing its neighbours or their order.
    EXPECT_EQ(first.creative_video, (std::vector<std::string>{"https://v/1.mp4", "https://v/2.mp4"}));
    EXPECT_EQ(first.creative_image, (std::vector<std::string>{"https://i/1.png"}));
    const CrossAdvRespondData& second = *(*model->data)[1];
    // The title 12 is not turned into text; a value of the wrong type leaves the default, just as
    // a missing one does.
    EXPECT_EQ(second.title, "");
    EXPECT_TRUE(second.creative_image.empty());
    // These are not read from the reply: they are filled as the media are downloaded.
    EXPECT_TRUE(second.PathImageLocal.empty() && second.Sprites.empty() && second.Textures.empty());
    // ToString is the JSON of the wire fields.
    auto again = CrossAdvRespondModel::FromJson(model->ToString());
    // Reading the written text back and writing it again must give the same text, which shows that
    // no wire field is lost on the way.
    ASSERT_TRUE(again && again->data);
    EXPECT_EQ((*again->data)[0]->ToString(), first.ToString());

    // Data that is missing or not a list gives no value, while an empty list gives a value with
    // nothing in it, so callers can tell the two apart.
    EXPECT_FALSE(CrossAdvRespondModel::FromJson(R"({"status": 1})")->data.has_value());
    EXPECT_TRUE(CrossAdvRespondModel::FromJson(R"({"data": []})")->data->empty());
    EXPECT_FALSE(CrossAdvRespondModel::FromJson(R"({"data": {}})")->data.has_value());
    std::string error;
    // A reply that cannot be used gives no model and puts the reason in error. The same string
    // serves both calls, so the second has to replace the first text.
    EXPECT_FALSE(CrossAdvRespondModel::FromJson("{\"data\": [", &error));
    EXPECT_EQ(error, "the reply is not valid JSON");
    EXPECT_FALSE(CrossAdvRespondModel::FromJson("[1, 2]", &error));
    EXPECT_EQ(error, "the reply is not a JSON record");
}

// The platform is changed under one rig, so the text must be worked out at each call. The next
// rig's constructor sets Android again.
TEST(CrossAdv, PlatformTexts) {
    CrossAdvRig rig;
    const std::pair<platform::RuntimePlatform, const char*> cases[] = {
        {platform::RuntimePlatform::Android, "android"},
        {platform::RuntimePlatform::IPhonePlayer, "ios"},
        {platform::RuntimePlatform::LinuxPlayer, "unknown"},
        {platform::RuntimePlatform::LinuxEditor, "unknown"},
    };
    for (const auto& [p, text] : cases) {
        platform::Application::SetPlatform(p);
        EXPECT_EQ(CrossAdv::PlatformText(), text);
    }
}

// Every presenter fails without data, stays hidden and asks again on its schedule.
TEST(CrossAdvPresenters, WithoutDataTheyStayHiddenAndRetryAfter3_6_12_21And33Seconds) {
    CrossAdvRig rig;
    ASSERT_TRUE(rig.Boot());
    // Holds the virtual times of each presenter's failures. The listeners are added before the
    // scene loads, so the failure at the very start is caught too.
    std::map<ICrossAdPresenter*, std::vector<float>> failures;
    int successes = 0;
    CrossAdv::OnShowAdsFailed.AddListener(
        [&](ICrossAdPresenter* p) { failures[p].push_back(platform::Time::time()); });
    CrossAdv::OnShowAdsSuccess.AddListener([&](ICrossAdPresenter*) { ++successes; });
    ASSERT_TRUE(rig.Load("Promo",
                         SceneOf(ImageUIObjects(1, "ImageUI") + "," + ImageMeshObject(10, "ImageMesh") + "," +
                                 VideoUIObject(11, "VideoUI") + "," + VideoMeshObject(12, "VideoMesh"))));
    auto* imageUI = Find<CrossAdvImageUI>(*rig.engine, "ImageUI");
    auto* imageMesh = Find<CrossAdvImageMesh>(*rig.engine, "ImageMesh");
    auto* videoUI = Find<CrossAdvVideoUI>(*rig.engine, "VideoUI");
    auto* videoMesh = Find<CrossAdvVideoMesh>(*rig.engine, "VideoMesh");
    ASSERT_TRUE(imageUI && imageMesh && videoUI && videoMesh);
    // No frame has run since the load, so the presenters must hide as they load and not at their
    // start; otherwise they could be seen for a moment.
    EXPECT_EQ(imageUI->can_show->alpha, 0.0f);
    // At alpha 0 the group could still catch taps meant for what lies behind it, so raycasts have
    // to be off as well.
    EXPECT_FALSE(imageUI->can_show->blocksRaycasts);
    EXPECT_FALSE(videoUI->can_show->interactable);
    EXPECT_TRUE(imageMesh->mat.Lock());
    // The scene data names no player, so the presenter has to find the one on its own object.
    EXPECT_EQ(videoMesh->player.Lock(), videoMesh->GetComponent<platform::VideoPlayer>());

    const float start = platform::Time::time();
    // The gaps are 3, 3, 6, 9 and 12 seconds, adding up to 33. Stopping at 35 takes in the last of
    // them and leaves exactly six failures per presenter, counting the one at 0.
    rig.engine->AdvanceSeconds(35);
    EXPECT_EQ(successes, 0);
    const std::vector<float> schedule{0, 3, 6, 12, 21, 33};
    // The UI image presenter is left out because its 3 second rotation adds failures between those
    // of the schedule.
    for (ICrossAdPresenter* p :
         {static_cast<ICrossAdPresenter*>(imageMesh), static_cast<ICrossAdPresenter*>(videoUI),
          static_cast<ICrossAdPresenter*>(videoMesh)}) {
        const std::vector<float>& times = failures[p];
        ASSERT_EQ(times.size(), schedule.size());
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - start, schedule[i], 0.1f)
                << i;  // each gap ends in the frame after it runs out
    }
    // The UI image presenter also moves on every 3 s, and logs every failure of any presenter.
    EXPECT_GE(failures[imageUI].size(), 12u + 4u);
    // The scene has one UI image presenter and it does the logging for all four, so the number of
    // lines must equal the failures of all of them together.
    int all = 0;
    for (const auto& [p, times] : failures) all += static_cast<int>(times.size());
    EXPECT_EQ(rig.log.Count("show ads failed"), all);
    EXPECT_EQ(imageUI->can_show->alpha, 0.0f);
    EXPECT_EQ(videoUI->can_show->alpha, 0.0f);
    EXPECT_FALSE(imageUI->ShowSuccess || imageMesh->ShowSuccess || videoUI->ShowSuccess ||
                 videoMesh->ShowSuccess);
}

// The presenters' listeners stay on the events for the process but hold their
// presenter weakly: once it is destroyed they do nothing.
TEST(CrossAdvPresenters, ListenersOfADestroyedPresenterDoNothing) {
    CrossAdvRig rig;
    ASSERT_TRUE(rig.Boot());
    ASSERT_TRUE(
        rig.Load("Promo", SceneOf(ImageUIObjects(1, "ImageUI") + "," + VideoUIObject(10, "VideoUI"))));
    // The presenters add their listeners as they start, so the count is taken after this frame:
    // one for each of the two.
    rig.engine->RunFrame();
    const std::size_t listeners = CrossAdv::OnShowAdsFailed.runtimeListenerCount();
    EXPECT_EQ(listeners, 2u);
    rig.engine->Destroy(rig.engine->Find("VideoUI"));
    // Lets the destruction take effect before the log is cleared.
    rig.engine->RunFrame();
    // Drops the failures logged at the start, so the count below covers just the next 7 seconds.
    rig.log.Clear();
    rig.engine->AdvanceSeconds(7);  // the image presenter fails on, at 3 and 6 s
    // At 3 and at 6 seconds the image presenter fails twice, once for its retry and once for its
    // rotation, which makes 4. A video presenter still retrying would bring it to 6.
    EXPECT_EQ(rig.log.Count("show ads failed"), 4);
    // The destroyed presenter's listener is still registered, so the lower count of lines comes
    // from it doing nothing, not from its removal.
    EXPECT_EQ(CrossAdv::OnShowAdsFailed.runtimeListenerCount(), listeners);
}

}  // namespace
