#pragma once
// A sound as a named engine-data entry: its name (the file's) and length. No samples.

#include "platform/core/Asset.h"

namespace platform {

class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    std::int32_t frequency = 44100;
    std::int32_t channels = 2;
    void Fields(FieldVisitor& v) override {
        v("length", length);
        v("frequency", frequency);
        v("channels", channels);
    }
};

}  // namespace platform
