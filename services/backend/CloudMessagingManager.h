#pragma once
// The push-message listener: subscribes to the push-messaging SDK's
// registration-token and message events at start and only logs them (never
// the token itself). The subscriptions last for the process; the handlers
// hold nothing, so they may run on the SDK's own thread at any time.
//
// A scene singleton kept across loads; a second one destroys its whole object.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CloudMessagingManager : public platform::Behaviour {
public:
    static CloudMessagingManager* Instance() { return instance.Lock(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tests: forgets the live manager.
    static void ResetForTests() { instance.Reset(); }

private:
    bool m_duplicate = false;
    static inline platform::Ref<CloudMessagingManager> instance;
};
