#pragma once

#include <functional>

// Process-wide objects (the phone's `sharedManager`, `defaultCenter`, ...) are created on
// first use. Each registers how to drop itself, so a test can start every case with fresh
// singletons that read the current environment (data folder, clock, user defaults).
namespace Singletons {

// Registers a function that destroys one singleton; called once by resetAll().
void registerReset(std::function<void()> reset);

// Destroys every singleton created so far, newest first.
void resetAll();

} // namespace Singletons

// Holder for a singleton of type T, created with `new T()` on first use.
template <typename T>
class SingletonHolder
{
public:
    static T *instance()
    {
        if (!s_instance) {
            s_instance = new T();
            Singletons::registerReset([] {
                T *old = s_instance;
                s_instance = nullptr;
                delete old;
            });
        }
        return s_instance;
    }

    static bool exists() { return s_instance != nullptr; }

private:
    static inline T *s_instance = nullptr;
};
