#include "Singletons.h"

#include <vector>

namespace {
std::vector<std::function<void()>> &resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

namespace Singletons {

void registerReset(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void resetAll()
{
    // A singleton's destructor may touch another singleton, which registers anew;
    // take the list first and loop until nothing is left.
    while (!resets().empty()) {
        auto pending = std::move(resets());
        resets().clear();
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            (*it)();
    }
}

} // namespace Singletons
