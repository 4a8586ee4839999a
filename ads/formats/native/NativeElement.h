#pragma once
// One part of a native ad (an image, a text or the star rating) and where it
// goes on screen: the object that shows it and a setter that puts the content
// there. The network fills the parts it has content for. Main thread.

#include <functional>
#include <utility>

#include "platform/core/ExceptionText.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Morvane::AdsSystem {

template <class T>
class NativeElement {
public:
    using SetContentAction = std::function<void(const T&)>;

    NativeElement() = default;
    explicit NativeElement(platform::SceneObject* gameObject) : gameObject(gameObject) {}
    NativeElement(platform::SceneObject* gameObject, SetContentAction setContentAction)
        : gameObject(gameObject), setContentAction(std::move(setContentAction)) {}

    void RegisterSetContentAction(SetContentAction action) { setContentAction = std::move(action); }

    // Stores the content, then puts it on screen; a setter's exception is logged.
    void SetContent(T value) {
        m_content = std::move(value);
        if (!setContentAction) return;
        try {
            setContentAction(m_content);
        } catch (...) {
            platform::LogCurrentException();
        }
    }
    const T& content() const { return m_content; }

    platform::Ref<platform::SceneObject> gameObject;
    SetContentAction setContentAction;

private:
    T m_content{};
};

}  // namespace Morvane::AdsSystem
