#pragma once
// Values shared by both families of panels (windows and views): the five
// states, the parameter dictionary that rides along an open or close request,
// the request options and the first-action settings in their neutral form.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/FieldVisitor.h"

namespace Morvane::PanelSystem {

// States of a panel. Numbered as engine data and logs expect.
enum class PanelState : std::int32_t { Null = -1, Opening = 0, Opened = 1, Closing = 2, Closed = 3 };

// The four phases a change goes through; each one fires the panel's events.
enum class PanelPhase { Open, Opened, Close, Closed };

// The name of a state for log lines; a value outside the five prints as its number.
std::string StateName(PanelState state);

// The option's dictionary of parameters. Shared, never copied, between a
// request, its clones and the event data it produces; null means none.
using Parameters = std::unordered_map<std::string, std::any>;
using ParametersPtr = std::shared_ptr<Parameters>;

// The four fields of an open or close request. Families derive one class per
// direction with their default duration.
struct PanelOption {
    float duration = 0.35f;
    float delay = 0;
    bool fireEvent = true;
    ParametersPtr parameters;
};

// When and how a panel acts by itself, in the numbering both families share.
enum class FirstWhen : std::int32_t { Awake = 0, FirstEnable = 1, Start = 2 };
enum class FirstActionKind : std::int32_t { Open = 0, OpenImmediate = 1, Close = 2, CloseImmediate = 3 };

struct FirstActionSettings {
    FirstWhen when = FirstWhen::Start;
    FirstActionKind actionType = FirstActionKind::Open;
    bool fireEvent = true;
    float delay = 0;
};

}  // namespace Morvane::PanelSystem
