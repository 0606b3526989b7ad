#pragma once

// What the visible screen hears of the application's activity (both optional).
class QZVSuspendEventDelegate
{
public:
    virtual ~QZVSuspendEventDelegate() = default;
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
};
