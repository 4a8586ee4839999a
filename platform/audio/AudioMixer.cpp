/*
 * Keeps runtime overrides of the exposed parameters in an array parallel to exposedParameters, so
 * the loaded defaults stay untouched. The array is filled lazily by the first set or clear; until
 * then reads come straight from the defaults.
 */
#include "platform/audio/AudioMixer.h"

namespace platform {

void AudioMixer::Fields(FieldVisitor& v) {
    v("exposedParameters", exposedParameters);
    // Dropped so that the next set or clear copies the defaults again, since the visit may have
    // changed them.
    m_values.clear();
    m_set.clear();
}

void AudioMixer::EnsureValues() {
    // Equal sizes count as in step. A changed parameter count rebuilds the array and loses earlier
    // overrides.
    if (m_values.size() == exposedParameters.size()) return;
    m_values.clear();
    for (auto& p : exposedParameters) m_values.push_back(p.value);
    m_set.assign(exposedParameters.size(), false);
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    EnsureValues();
    for (std::size_t i = 0; i < exposedParameters.size(); ++i)
        if (exposedParameters[i].name == name) {
            m_values[i] = value;
            m_set[i] = true;
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    for (std::size_t i = 0; i < exposedParameters.size(); ++i)
        if (exposedParameters[i].name == name) {
            value = i < m_values.size() ? m_values[i] : exposedParameters[i].value;
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    EnsureValues();
    for (std::size_t i = 0; i < exposedParameters.size(); ++i)
        if (exposedParameters[i].name == name) {
            m_values[i] = exposedParameters[i].value;
            m_set[i] = false;
            return true;
        }
    return false;
}

}  // namespace platform
