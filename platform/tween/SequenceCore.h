#pragma once
// The inside of a sequence: children placed at start times and callbacks at
// positions. The sequence's clock drives its children; they never tick alone.

#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace platform {

class SequenceCore final : public TweenCore {
public:
    struct Child {
        TweenCore* tween;  // owned by the manager's slot
        float start;       // in sequence seconds
    };
    struct Callback {
        float at;
        std::function<void()> fn;
    };

    SequenceCore() { ease = Ease::Linear; }

    std::vector<Child> children;
    std::vector<Callback> callbacks;
    float lastStart = 0;

    void Place(TweenCore* child, float start);
    void AddCallback(float at, std::function<void()> fn);
    void Shift(float seconds);

protected:
    void ApplyLoop(float position, int loopIndex) override;
    void OnLoopRestart() override {
        if (loopType != LoopType::Yoyo) m_previous = -1;  // a yoyo turns back instead
    }

private:
    float m_previous = -1;  // sequence position of the last application; -1 before the first
};

}  // namespace platform
