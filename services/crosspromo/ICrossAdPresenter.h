#pragma once
// Marker of the cross-promotion presenters: the show events carry the
// presenter that a show was for.

namespace TundrelSDK::CrossAdv {

class ICrossAdPresenter {
public:
    virtual ~ICrossAdPresenter() = default;
};

}  // namespace TundrelSDK::CrossAdv
