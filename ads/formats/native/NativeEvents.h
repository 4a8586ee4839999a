/*
 * Fills the shared event templates with the native traits and groups them into two sets of
 * streams, one for the steps of a show request and one for load results.
 */
#pragma once
// The native manager's streams and records.

#include "ads/formats/common/FormatEventData.h"
#include "ads/formats/native/NativeTypes.h"
#include "reactive/Subject.h"

namespace Morvane::AdsSystem {

using OnAfterValidateNativeData = OnAfterValidateData<NativeTraits>;
using OnAfterShowNativeData = OnAfterShowData<NativeTraits>;
using OnNativeLoadedData = CellLoadedData<NativeTraits>;
using OnNativeLoadFailedData = CellLoadFailedData<NativeTraits>;

// For a show handed to a network, the manager emits OnAfterValidate first.
class NativePhaseEvents {
public:
    RxSystem::Subject<OnAfterValidateNativeData> OnAfterValidate;
    RxSystem::Subject<OnAfterShowNativeData> OnAfterShow;
};

class NativeEvents {
public:
    RxSystem::Subject<OnNativeLoadedData> OnLoaded;
    RxSystem::Subject<OnNativeLoadFailedData> OnLoadFailed;
};

}  // namespace Morvane::AdsSystem
