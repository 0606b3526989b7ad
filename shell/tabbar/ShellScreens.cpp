#include "ShellScreens.h"

#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/QZVAppProfileScreen.h"

#include <map>

namespace {

struct Factories {
    std::map<ShellScreens::Slot, ShellScreens::Factory> screens;
    std::function<QZVAppProfileScreen *()> appProfile;
};

QString placeholderTitle(ShellScreens::Slot slot)
{
    switch (slot) {
    case ShellScreens::Slot::MainPage: return LocalizedString(QStringLiteral("homepage"));
    case ShellScreens::Slot::Ranking: return LocalizedString(QStringLiteral("running_action_rank"));
    case ShellScreens::Slot::Discover: return LocalizedString(QStringLiteral("finder"));
    case ShellScreens::Slot::Me: return LocalizedString(QStringLiteral("mine"));
    case ShellScreens::Slot::WeightEditor: return LocalizedString(QStringLiteral("add_weight"));
    case ShellScreens::Slot::FeelingEditor: return LocalizedString(QStringLiteral("add_picture"));
    case ShellScreens::Slot::SportEditor: return LocalizedString(QStringLiteral("add_sport"));
    }
    return {};
}

} // namespace

namespace ShellScreens {

void setFactory(Slot slot, Factory factory)
{
    SingletonHolder<Factories>::instance()->screens[slot] = std::move(factory);
}

ui::ViewController *create(Slot slot)
{
    const auto &screens = SingletonHolder<Factories>::instance()->screens;
    if (auto it = screens.find(slot); it != screens.end() && it->second)
        return it->second();
    return new PlaceholderScreen(placeholderTitle(slot));
}

void setAppProfileFactory(std::function<QZVAppProfileScreen *()> factory)
{
    SingletonHolder<Factories>::instance()->appProfile = std::move(factory);
}

QZVAppProfileScreen *createAppProfile()
{
    const auto &factory = SingletonHolder<Factories>::instance()->appProfile;
    return factory ? factory() : new QZVAppProfileScreen();
}

} // namespace ShellScreens
