#pragma once
// Where each part of a native ad goes: every element is created empty; the
// panel binds those it has UI for, the network fills those it has content for.

#include <string>
#include <vector>

#include "ads/formats/native/NativeElement.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace Morvane::AdsSystem {

using NativeTexture = platform::Ref<platform::Texture>;

class NativeLayout {
public:
    NativeElement<NativeTexture> mainIcon;
    NativeElement<NativeTexture> choicesIcon;
    NativeElement<std::string> textHeadline;
    NativeElement<std::string> textBody;
    NativeElement<std::string> textCallToAction;
    NativeElement<std::string> textAdvertiser;
    NativeElement<std::string> textStore;
    NativeElement<std::string> textPrice;
    NativeElement<float> starRating;
    std::vector<NativeElement<NativeTexture>> listImage;
};

}  // namespace Morvane::AdsSystem
