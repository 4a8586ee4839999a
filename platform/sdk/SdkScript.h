#pragma once
// What a simulated SDK answers to one call: the outcome (a value, a fault of
// one or several exceptions, a cancel, no answer at all, or an exception thrown
// at the call) and how the answer is delivered (inside the call, on the main
// thread after some frames, or from a worker thread after a real delay).

#include <chrono>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/SdkException.h"

namespace platform::sdk {

enum class OutcomeKind { Ok, Fault, Canceled, Never, Throw };

struct Outcome {
    OutcomeKind kind = OutcomeKind::Ok;
    nlohmann::json value;             // Ok: the call's value, read by the SDK (null: its default)
    std::vector<std::string> faults;  // Fault: one exception per message; Throw: the first message

    static Outcome Ok(nlohmann::json value = nullptr) { return {OutcomeKind::Ok, std::move(value), {}}; }
    static Outcome Fault(std::vector<std::string> messages) {
        return {OutcomeKind::Fault, nullptr, std::move(messages)};
    }
    static Outcome Canceled() { return {OutcomeKind::Canceled, nullptr, {}}; }
    static Outcome Never() { return {OutcomeKind::Never, nullptr, {}}; }
    static Outcome Throws(std::string message) { return {OutcomeKind::Throw, nullptr, {std::move(message)}}; }
};

enum class DeliveryKind { Inline, MainThreadFrames, WorkerThread };

struct Delivery {
    DeliveryKind kind = DeliveryKind::Inline;
    int frames = 0;                      // MainThreadFrames: frames to let pass first
    std::chrono::milliseconds delay{0};  // WorkerThread: real delay before the answer

    static Delivery Inline() { return {}; }
    static Delivery AfterFrames(int frames) { return {DeliveryKind::MainThreadFrames, frames, {}}; }
    static Delivery FromWorker(std::chrono::milliseconds delay = {}) {
        return {DeliveryKind::WorkerThread, 0, delay};
    }
};

struct CallScript {
    Outcome outcome;
    Delivery delivery;
};

// The largest waits a script may ask for: a million frames, an hour.
inline constexpr long long kMaxDeliveryFrames = 1'000'000;
inline constexpr long long kMaxDeliveryDelayMs = 3'600'000;

// Reads a script from engine data:
//   {"outcome": "ok"|"fault"|"canceled"|"never"|"throw", "value": ..., "faults": ["..."],
//    "delivery": "inline"|"frames"|"worker", "frames": 3, "delayMs": 20}
// Throws std::invalid_argument naming the bad field; a key not listed here is one.
CallScript ParseCallScript(const nlohmann::json& data);
// Throws std::invalid_argument naming the first key of `record` (a record)
// that is not among `known`, with the known ones.
void RequireKnownKeys(const nlohmann::json& record, std::initializer_list<std::string_view> known);
// Reads only the delivery fields of such a record ("delivery", "frames", "delayMs").
Delivery ParseDelivery(const nlohmann::json& data);

}  // namespace platform::sdk
