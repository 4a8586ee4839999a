/*
 * Fetches the list of promoted apps, downloads their media into shared records and serves the
 * presenters' show requests from them. Awake starts the chain: list request, JSON parse, then
 * images and videos item by item. Show routines may start at any time but wait for fetchDone, then
 * take the next record by round robin and fill the presenter. They raise OnShowAdsSuccess when
 * media was found, OnShowAdsFailed when there is no record at all, and neither when the record has
 * nothing usable to show.
 */
#include "services/crosspromo/CrossAdv.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/io/FileSystem.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestTexture.h"
#include "services/crosspromo/CrossAdvCache.h"
#include "services/crosspromo/CrossAdvImageMesh.h"
#include "services/crosspromo/CrossAdvImageUI.h"
#include "services/crosspromo/CrossAdvSettings.h"
#include "services/crosspromo/CrossAdvVideoMesh.h"
#include "services/crosspromo/CrossAdvVideoUI.h"

namespace TundrelSDK::CrossAdv {

using platform::Log;
using platform::WebRequest;

std::optional<CrossAdvItems> CrossAdv::CrossAdvData;
bool CrossAdv::fetchDone = false;
platform::Event<ICrossAdPresenter*> CrossAdv::OnShowAdsFailed;
platform::Event<ICrossAdPresenter*> CrossAdv::OnShowAdsSuccess;
platform::Event<ICrossAdPresenter*> CrossAdv::OnAdClicked;
platform::Ref<CrossAdv> CrossAdv::s_instance;

namespace {

// One of the live entries, chosen uniformly at random; nullptr when none is.
template <class T>
T* PickLive(const std::vector<platform::Ref<T>>& refs) {
    std::vector<T*> live;
    for (const auto& r : refs)
        if (T* t = r.Lock()) live.push_back(t);
    if (live.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with 3 live entries the index has to be 0, 1 or
    // 2.
    return live[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(live.size())))];
}

// Must run before Send, so that the size cap and the timeout are in place when the request starts.
void ApplyLimits(WebRequest& request, std::size_t maxBytes, std::chrono::milliseconds timeout) {
    request.options.maxBodyBytes = maxBytes;
    request.options.timeout = timeout;
}

bool CreateFolder(const std::string& folder) {
    std::string error;
    if (platform::FileSystem::CreateDirectories(folder, &error)) return true;
    Log::Error("[Tundrel] Cross Ads could not create the cache folder: " + error);
    return false;
}

// Writes a cache file; false (logged) when it could not be written.
bool WriteCacheFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    if (platform::FileSystem::WriteAllBytes(path, bytes, &error)) return true;
    Log::Error("[Tundrel] Cross Ads could not write the cache file: " + error);
    return false;
}

}  // namespace

// Runs when the coroutine frame is destroyed, which covers each early co_return as well as a
// routine dropped while it is suspended.
CrossAdv::FetchEnd::~FetchEnd() {
    fetchDone = true;
}

void CrossAdv::Awake() {
    // A second component leaves before it touches s_instance or starts a fetch, so the first one's
    // data and its fetchDone state stay as they are.
    if (CrossAdv* other = Instance(); other && other != this) {
        platform::Engine::Require().Destroy(this);
        return;
    }
    s_instance = this;
    // A failure here is only logged and the fetch still starts: images can be shown from memory
    // without their cache file, while videos need the file and drop out one by one when the write
    // fails.
    CreateFolder(CrossAdvCache::ImageFolder());
    CreateFolder(CrossAdvCache::VideoFolder());
    StartRoutine(FetchMediaFiles());
}

void CrossAdv::OnDestroy() {
    // A duplicate destroyed by Awake never became the instance; without this check it would remove
    // the listeners that presenters registered for the live one.
    if (Instance() != this) return;
    OnShowAdsFailed.RemoveAllListeners();
    OnShowAdsSuccess.RemoveAllListeners();
    OnAdClicked.RemoveAllListeners();
}

void CrossAdv::ResetForTests() {
    s_instance.Reset();
    CrossAdvData.reset();
    fetchDone = false;
    OnShowAdsFailed.RemoveAllListeners();
    OnShowAdsSuccess.RemoveAllListeners();
    OnAdClicked.RemoveAllListeners();
}

std::string CrossAdv::PlatformText() {
    switch (platform::Application::platform()) {
        case platform::RuntimePlatform::Android:
            return "android";
        case platform::RuntimePlatform::IPhonePlayer:
            return "ios";
        default:
            return "unknown";
    }
}

platform::Routine CrossAdv::FetchMediaFiles() {
    // Closes the gate again when the routine is run once more: shows that begin from here on wait
    // until FetchEnd opens it.
    fetchDone = false;
    // Whatever way the routine ends (returned, stopped, or its component
    // destroyed), the fetch counts as done, so no show waits for ever.
    FetchEnd end;
    std::string why;
    const std::string host = CrossAdvSettings::CheckedHost(CrossAdvSettings::publisherHost(), &why);
    if (host.empty()) {
        // No host is the default (nothing to promote); a refused one is a fault of the set-up.
        const std::string line = "[Tundrel] Cross Ads not fetched: " + why;
        if (CrossAdvSettings::publisherHost().empty())
            Log::Info(line);
        else
            Log::Warning(line);
        co_return;
    }
    const std::string url = host + "/api/v1/adv-cross?bundle=" + platform::Application::identifier() +
                            "&platform=" + PlatformText();
    Log::Info("[Tundrel] Cross Ads Fetching url: " + url);

    const CrossAdvLimits limits = CrossAdvSettings::limits();
    std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    ApplyLimits(*request, limits.maxReplyBytes, limits.replyTimeout);
    std::shared_ptr<platform::CustomWait> wait = request->Send();
    co_yield wait;
    if (request->result() != WebRequest::Result::Success) {
        Log::Warning("[Tundrel] Cross Ads fetch failed: " + request->error());
        request->Dispose();
        co_return;
    }
    // Copied out before Dispose, because the parsing below runs after the request has been
    // released.
    const std::string text = request->text();
    request->Dispose();

    std::string error;
    int skipped = 0;
    std::optional<CrossAdvRespondModel> model = CrossAdvRespondModel::FromJson(text, &error, &skipped);
    if (!model) {
        Log::Error("[Tundrel] Cross Ads reply could not be read: " + error);
        co_return;
    }
    if (skipped > 0)
        Log::Warning("[Tundrel] Cross Ads left out " + std::to_string(skipped) +
                     " entries of the reply's data that are not records");
    // Assigned only after a successful parse, so a failed request or an unreadable reply leaves an
    // earlier list in place. The records have no downloaded media yet, which is why shows wait for
    // fetchDone and not for this value.
    CrossAdvData = model->data;
    if (!CrossAdvData || CrossAdvData->empty()) {
        co_return;
    }
    // A copy of the list: the items are shared, so the downloads fill the
    // records that CrossAdvData holds.
    const CrossAdvItems items = *CrossAdvData;
    for (std::size_t i = 0; i < items.size(); ++i) {
        platform::Routine media = FetchAdvMedia(items[i]);
        // Yielding the nested routine holds this loop until that item's downloads have ended, so
        // the requests of two items do not overlap. FetchEnd fires only after the last item.
        co_yield std::move(media);
    }
}

// The shared pointer is taken by value so the record stays alive across the yields, even if
// CrossAdvData is replaced meanwhile. A URL that is refused or fails is logged and skipped; the
// remaining ones are still tried.
platform::Routine CrossAdv::FetchAdvMedia(std::shared_ptr<CrossAdvRespondData> item) {
    const CrossAdvLimits limits = CrossAdvSettings::limits();
    const std::string imageFolder = CrossAdvCache::ImageFolder();
    const std::string videoFolder = CrossAdvCache::VideoFolder();

    for (std::size_t i = 0; i < item->creative_image.size(); ++i) {
        const std::string url = item->creative_image[i];
        if (!CrossAdvCache::IsWebUrl(url)) {
            Log::Warning("[Tundrel] Cross Ads skipped a media URL that is not http or https: " + url);
            continue;
        }
        std::shared_ptr<WebRequest> request = platform::WebRequestTexture::GetTexture(url);
        ApplyLimits(*request, limits.maxImageBytes, limits.mediaTimeout);
        std::shared_ptr<platform::CustomWait> wait = request->Send();
        co_yield wait;
        // The texture is null both for a failed request and for a successful one whose content
        // gives no texture; both end in the error branch below.
        platform::Texture2D* texture = request->result() == WebRequest::Result::Success
                                           ? platform::WebRequestTexture::GetContent(*request)
                                           : nullptr;
        if (texture) {
            // Both forms of the image are kept: the mesh show picks from Textures, the UI show
            // from Sprites.
            item->Textures.push_back(texture);
            const platform::Rect whole{0, 0, static_cast<float>(texture->width),
                                       static_cast<float>(texture->height)};
            item->Sprites.push_back(platform::CreateSprite(texture, whole, platform::Vector2{0, 0}));
            // The decoded pixels are cached, not the downloaded file.
            const std::string path = imageFolder + CrossAdvCache::FileName(url);
            // The path is listed only when the file was written. The texture and sprite added
            // above stay usable either way.
            if (WriteCacheFile(path, texture->GetRawTextureData())) item->PathImageLocal.push_back(path);
        } else {
            Log::Error("Error while Receiving: " + request->error());
        }
        request->Dispose();
    }

    for (std::size_t i = 0; i < item->creative_video.size(); ++i) {
        const std::string url = item->creative_video[i];
        if (!CrossAdvCache::IsWebUrl(url)) {
            Log::Warning("[Tundrel] Cross Ads skipped a media URL that is not http or https: " + url);
            continue;
        }
        std::shared_ptr<WebRequest> request = WebRequest::Get(url);
        ApplyLimits(*request, limits.maxVideoBytes, limits.mediaTimeout);
        std::shared_ptr<platform::CustomWait> wait = request->Send();
        co_yield wait;
        if (request->result() == WebRequest::Result::Success) {
            const std::string path = videoFolder + CrossAdvCache::FileName(url);
            // Playback uses the local file, so a video counts only once it is written. Path and
            // URL are appended together, which keeps equal indexes in the two lists on the same
            // video.
            if (WriteCacheFile(path, request->data())) {
                item->PathVideoLocal.push_back(path);
                item->UrlVideoValid.push_back(url);
            }
        } else {
            Log::Error("Error while Receiving: " + request->error());
        }
        request->Dispose();
    }
}

// The URI is a by-value parameter because the routine outlives the call that started it. An empty
// one ends quietly, a refused one is logged, and the request's result is not looked at.
platform::Routine CrossAdv::RecordImpression(std::string uri) {
    if (!CrossAdvCache::IsWebUrl(uri)) {
        if (!uri.empty())
            Log::Warning("[Tundrel] Cross Ads skipped an impression URL that is not http or https: " + uri);
        co_return;
    }
    const CrossAdvLimits limits = CrossAdvSettings::limits();
    std::shared_ptr<WebRequest> request = WebRequest::Get(uri);
    ApplyLimits(*request, limits.maxReplyBytes, limits.replyTimeout);
    std::shared_ptr<platform::CustomWait> wait = request->Send();
    co_yield wait;
    request->Dispose();
}

std::shared_ptr<CrossAdvRespondData> CrossAdv::NextItem(int& position) {
    if (!CrossAdvData || CrossAdvData->empty()) return nullptr;
    // The position keeps counting up and is wrapped only here: with 3 records, positions 0, 1, 2,
    // 3 give records 0, 1, 2, 0.
    const std::size_t index = static_cast<std::size_t>(position) % CrossAdvData->size();
    // Advances even if the record turns out to have no usable media, so the next request moves on
    // to another record instead of repeating this one when there are several.
    ++position;
    return (*CrossAdvData)[index];
}

void CrossAdv::SetClickLink(platform::Button* button, const std::string& clickUrl) {
    if (!button) return;
    // The same button is set up again on each show; without the removal one tap would open the
    // links of earlier shows too.
    button->onClick.RemoveAllListeners();
    // Captures its own copy of the link, so the listener does not depend on the record staying
    // alive.
    button->onClick.AddListener([clickUrl] {
        Log::Info(clickUrl);
        // The link comes from the reply: only web addresses open.
        platform::Application::OpenWebURL(clickUrl);
    });
}

bool CrossAdv::PlayVideo(platform::VideoPlayer* player, const CrossAdvRespondData& item) {
    // Returns before Stop, so a record without videos leaves the player as it was.
    if (item.PathVideoLocal.empty() || !player) return false;
    const int pick = platform::Random::Range(0, static_cast<int>(item.PathVideoLocal.size()));
    player->Stop();
    player->source = platform::VideoSource::Url;
    player->url = item.PathVideoLocal[static_cast<std::size_t>(pick)];
    // Only prepares the clip; the prepareCompleted listener added in
    // CrossAdVideoPresenterBehaviour::Awake starts it.
    player->Prepare();
    StartRoutine(RecordImpression(item.imp_url));
    return true;
}

void CrossAdv::ShowImage(CrossAdvImageUI* presenter) {
    StartRoutine(ShowImageUIRoutine(presenter));
}
void CrossAdv::ShowImage(CrossAdvImageMesh* presenter) {
    StartRoutine(ShowImageMeshRoutine(presenter));
}
void CrossAdv::ShowVideo(CrossAdvVideoUI* presenter) {
    StartRoutine(ShowVideoUIRoutine(presenter));
}
void CrossAdv::ShowVideo(CrossAdvVideoMesh* presenter) {
    StartRoutine(ShowVideoMeshRoutine(presenter));
}

platform::Routine CrossAdv::ShowImageUIRoutine(platform::Ref<CrossAdvImageUI> presenter) {
    while (!fetchDone) co_yield nullptr;
    // Locked only after the wait, since the presenter may be destroyed during it. Nothing below
    // suspends, so the raw pointer is used within one step; a yield added later would need a new
    // Lock.
    CrossAdvImageUI* p = presenter.Lock();
    if (!p) co_return;
    std::shared_ptr<CrossAdvRespondData> item = NextItem(showImageCount);
    if (!item) {
        OnShowAdsFailed.Invoke(p);
        co_return;
    }
    platform::Sprite* sprite = PickLive(item->Sprites);
    // Ends without an event, so ShowSuccess stays as it is; a presenter still retrying gets the
    // next record on its next request.
    if (!sprite) co_return;
    if (platform::Image* image = p->img_Target.Lock()) image->set_sprite(sprite);
    if (platform::TextLabel* label = p->txt_Button.Lock()) label->set_text(item->button_text);
    if (platform::TextLabel* label = p->txt_Name.Lock()) label->set_text(item->title);
    SetClickLink(p->btn_AdClick.Lock(), item->click_url);
    StartRoutine(RecordImpression(item->imp_url));
    // Raised last, because CrossAdvImageUI makes itself visible in response and the sprite, texts
    // and link should be set by then.
    OnShowAdsSuccess.Invoke(p);
}

platform::Routine CrossAdv::ShowImageMeshRoutine(platform::Ref<CrossAdvImageMesh> presenter) {
    while (!fetchDone) co_yield nullptr;
    CrossAdvImageMesh* p = presenter.Lock();
    if (!p) co_return;
    // Uses the same counter as the UI images, so with 2 records a UI show and a mesh show in a row
    // get different apps.
    std::shared_ptr<CrossAdvRespondData> item = NextItem(showImageCount);
    if (!item) {
        OnShowAdsFailed.Invoke(p);
        co_return;
    }
    platform::Texture2D* texture = PickLive(item->Textures);
    if (!texture) co_return;
    if (platform::Material* material = p->mat.Lock())
        material->SetTexture(CrossAdvImageMesh::materialTextureHash, texture);
    OnShowAdsSuccess.Invoke(p);
}

platform::Routine CrossAdv::ShowVideoUIRoutine(platform::Ref<CrossAdvVideoUI> presenter) {
    while (!fetchDone) co_yield nullptr;
    CrossAdvVideoUI* p = presenter.Lock();
    if (!p) co_return;
    std::shared_ptr<CrossAdvRespondData> item = NextItem(showVideoCount);
    if (!item) {
        OnShowAdsFailed.Invoke(p);
        co_return;
    }
    // The link follows the app's turn even when it has no video to show.
    SetClickLink(p->btn_AdClick.Lock(), item->click_url);
    // False covers a record without cached videos and a presenter without a player; neither event
    // is raised then.
    if (!PlayVideo(p->player.Lock(), *item)) co_return;
    OnShowAdsSuccess.Invoke(p);
}

platform::Routine CrossAdv::ShowVideoMeshRoutine(platform::Ref<CrossAdvVideoMesh> presenter) {
    while (!fetchDone) co_yield nullptr;
    CrossAdvVideoMesh* p = presenter.Lock();
    if (!p) co_return;
    std::shared_ptr<CrossAdvRespondData> item = NextItem(showVideoCount);
    if (!item) {
        OnShowAdsFailed.Invoke(p);
        co_return;
    }
    // PlayVideo also records the impression, so video shows on a mesh are counted although they
    // have no link to set.
    if (!PlayVideo(p->player.Lock(), *item)) co_return;
    OnShowAdsSuccess.Invoke(p);
}

}  // namespace TundrelSDK::CrossAdv
