// The cross-promotion reply reader: any text gives a model or nullopt with a
// reason, never a crash; a model's text reads back to the same model text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "services/crosspromo/CrossAdvRespondModel.h"

using TundrelSDK::CrossAdv::CrossAdvRespondModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    int skipped = -1;
    const auto model = CrossAdvRespondModel::FromJson(text, &error, &skipped);
    FUZZ_CHECK(skipped >= 0);
    if (!model) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const std::string written = model->ToString();
    const auto again = CrossAdvRespondModel::FromJson(written, &error, &skipped);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(skipped == 0);
    FUZZ_CHECK(again->ToString() == written);
    return 0;
}
