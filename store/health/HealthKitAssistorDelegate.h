#pragma once

// The listener of the health-store reader. Both calls arrive on the health store's own
// thread; the listener moves to the main queue before it touches the record store or the
// screen.
class HealthKitAssistorDelegate
{
public:
    virtual ~HealthKitAssistorDelegate() = default;

    // After every answered permission request, once the step observer has been restarted;
    // `success` is the store's answer.
    virtual void healthKitAssistorAuthorizationComplete(bool success) { (void)success; }
    // The health store has new step data.
    virtual void healthKitAssistorObserverUpdate() {}
};
