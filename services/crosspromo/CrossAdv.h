#pragma once
// The cross-promotion module's persistent component: it asks the publisher
// for the apps to promote, downloads and caches their images and videos one
// request at a time, and runs the presenters' show routines, which share one
// round-robin position for images and one for videos. Main thread; the web
// requests run on the worker pool and are waited for in step routines.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "services/crosspromo/CrossAdvRespondModel.h"
#include "services/crosspromo/ICrossAdPresenter.h"

namespace platform {
class Button;
class VideoPlayer;
}  // namespace platform

namespace TundrelSDK::CrossAdv {

class CrossAdvImageUI;
class CrossAdvImageMesh;
class CrossAdvVideoUI;
class CrossAdvVideoMesh;

class CrossAdv : public platform::Behaviour {
public:
    // The live instance (set at creation; nullptr once it is destroyed).
    static CrossAdv* Instance() { return s_instance.Lock(); }
    // The "data" list of the last reply read; nullopt until one has been.
    static std::optional<CrossAdvItems> CrossAdvData;
    // The fetch and all media downloads have ended, whatever the outcome.
    static bool fetchDone;
    // Raised by the show routines with the presenter the show was for.
    // OnAdClicked is never raised. Their listeners are removed when the
    // instance is destroyed.
    static platform::Event<ICrossAdPresenter*> OnShowAdsFailed;
    static platform::Event<ICrossAdPresenter*> OnShowAdsSuccess;
    static platform::Event<ICrossAdPresenter*> OnAdClicked;

    // Round-robin positions in CrossAdvData, shared by every presenter.
    int showImageCount = 0;
    int showVideoCount = 0;

    // Start the show routine for the presenter on this component, so it
    // outlives the presenter's own routines. The presenter is held weakly:
    // one destroyed before its turn is skipped.
    void ShowImage(CrossAdvImageUI* presenter);
    void ShowImage(CrossAdvImageMesh* presenter);
    void ShowVideo(CrossAdvVideoUI* presenter);
    void ShowVideo(CrossAdvVideoMesh* presenter);

    // GETs the impression URL (http or https only) and ignores the outcome.
    platform::Routine RecordImpression(std::string uri);
    // The list request, then the media of every listed app; sets fetchDone
    // on every way out.
    platform::Routine FetchMediaFiles();
    // The item's images, then its videos, one request at a time.
    platform::Routine FetchAdvMedia(std::shared_ptr<CrossAdvRespondData> item);

    // The platform text of the request: "android", "ios" or "unknown".
    static std::string PlatformText();

    void Awake() override;
    void OnDestroy() override;

    // Clears the statics (instance, data, fetchDone, event listeners).
    static void ResetForTests();

private:
    platform::Routine ShowImageUIRoutine(platform::Ref<CrossAdvImageUI> presenter);
    platform::Routine ShowImageMeshRoutine(platform::Ref<CrossAdvImageMesh> presenter);
    platform::Routine ShowVideoUIRoutine(platform::Ref<CrossAdvVideoUI> presenter);
    platform::Routine ShowVideoMeshRoutine(platform::Ref<CrossAdvVideoMesh> presenter);
    // The next item for a show at `position` (advanced); nullptr without data.
    static std::shared_ptr<CrossAdvRespondData> NextItem(int& position);
    // Plays one of the item's cached videos on the presenter's player and
    // records the impression; false when the item has none.
    bool PlayVideo(platform::VideoPlayer* player, const CrossAdvRespondData& item);
    // Replaces the button's run-time listeners with one that opens the link.
    static void SetClickLink(platform::Button* button, const std::string& clickUrl);

    // Sets fetchDone when the fetch routine's frame goes away.
    struct FetchEnd {
        ~FetchEnd();
    };

    static platform::Ref<CrossAdv> s_instance;
};

}  // namespace TundrelSDK::CrossAdv
