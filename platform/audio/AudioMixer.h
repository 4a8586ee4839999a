#pragma once
// An audio mixer as engine data: exposed float parameters (volumes in dB) and
// groups that sources play through. State only.

#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace platform {

class AudioMixer : public Asset {
public:
    struct ExposedParameter {
        std::string name;
        float value = 0;  // the value the mixer starts with
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };
    std::vector<ExposedParameter> exposedParameters;

    // False when no exposed parameter has that name.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    // Back to the value from engine data.
    bool ClearFloat(const std::string& name);

    void Fields(FieldVisitor& v) override;

private:
    std::vector<float> m_values;
    std::vector<bool> m_set;
    void EnsureValues();
};

// A group of a mixer (its own engine-data entry naming the mixer).
class AudioMixerGroup : public Asset {
public:
    Ref<AudioMixer> audioMixer;
    void Fields(FieldVisitor& v) override { v("audioMixer", audioMixer); }
};

}  // namespace platform
