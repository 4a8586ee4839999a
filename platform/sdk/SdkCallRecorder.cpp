/*
 * Stores call records in arrival order behind one mutex and renders them as text. Queries return
 * copies made under the lock, so a caller can read its result while other threads go on recording.
 * The text comes from one visitor, shared by both ToString overloads and CallRecord, so a value
 * reads the same at top level and inside a dictionary.
 */
#include "platform/sdk/SdkCallRecorder.h"

namespace platform::sdk {
namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// One overload per alternative of Arg; those of ParamValue are a subset, so the same visitor
// serves both.
struct Texts {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool x) const { return x ? "true" : "false"; }
    std::string operator()(std::int32_t x) const { return "int " + std::to_string(x); }
    std::string operator()(std::int64_t x) const { return "long " + std::to_string(x); }
    std::string operator()(float x) const { return "float " + std::to_string(x); }
    std::string operator()(double x) const { return "double " + std::to_string(x); }
    std::string operator()(const std::string& x) const { return Quote(x); }
    // Masks the text form only: the record keeps the real text, and comparing records still
    // compares it.
    std::string operator()(const Secret&) const { return "***"; }
    std::string operator()(const std::vector<std::string>& x) const {
        std::string out = "[";
        for (std::size_t i = 0; i < x.size(); ++i) out += (i ? ", " : "") + Quote(x[i]);
        return out + "]";
    }
    // Values go back through this visitor, so a long 5 named n reads {"n": long 5}; an empty list
    // reads {}.
    std::string operator()(const std::vector<NamedValue>& x) const {
        std::string out = "{";
        for (std::size_t i = 0; i < x.size(); ++i)
            out += (i ? ", " : "") + Quote(x[i].name) + ": " + std::visit(*this, x[i].value);
        return out + "}";
    }
};

}  // namespace

std::string ToString(const Arg& arg) {
    return std::visit(Texts{}, arg);
}
std::string ToString(const ParamValue& value) {
    return std::visit(Texts{}, value);
}

std::string CallRecord::ToString() const {
    std::string out = call + "(";
    // The sdk:: is needed: inside this member, plain ToString would find the member itself, which
    // takes no argument.
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + sdk::ToString(args[i]);
    return out + ")";
}

void SdkCallRecorder::Add(CallRecord record) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(record));
}

std::vector<CallRecord> SdkCallRecorder::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<CallRecord> SdkCallRecorder::Calls(const std::string& call) const {
    std::lock_guard lock(m_mutex);
    std::vector<CallRecord> out;
    for (const auto& c : m_calls)
        if (c.call == call) out.push_back(c);
    return out;
}

std::size_t SdkCallRecorder::Count(const std::string& call) const {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& c : m_calls) n += c.call == call;
    return n;
}

void SdkCallRecorder::Clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

}  // namespace platform::sdk
