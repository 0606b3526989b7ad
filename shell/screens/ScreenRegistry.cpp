/*
 * Keeps the named screen factories in a map keyed by name. Lookups and the listing therefore
 * follow name order, and a repeated name replaces its entry. The constructor seeds the four tab
 * roots with indexes 0 to 3 in table order; each of their factories ignores the argument and asks
 * ShellScreens for its slot. add stores entries with index -1, and addPresented does the same with
 * the presented flag set. create falls back to a PlaceholderScreen titled with the name.
 */
#include "ScreenRegistry.h"

#include "platform/Singletons.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/ShellScreens.h"

ScreenRegistry *ScreenRegistry::sharedRegistry()
{
    return SingletonHolder<ScreenRegistry>::instance();
}

ScreenRegistry::ScreenRegistry()
{
    const struct {
        const char *name;
        ShellScreens::Slot slot;
        const char *description;
    } tabRoots[] = {
        {"main-page", ShellScreens::Slot::MainPage, "the main page (first tab)"},
        {"ranking", ShellScreens::Slot::Ranking, "the ranking (second tab)"},
        {"discover", ShellScreens::Slot::Discover, "the discover page (third tab)"},
        {"me", ShellScreens::Slot::Me, "the Me page (fourth tab)"},
    };
    qint64 tabIndex = 0;
    for (const auto &root : tabRoots) {
        const QString name = QString::fromLatin1(root.name);
        // The slot is copied into the lambda by value, because the local table is gone once the
        // constructor returns.
        const ShellScreens::Slot slot = root.slot;
        m_entries[name] = Entry{name, QString(), QString::fromLatin1(root.description),
                                [slot](const QString &) { return ShellScreens::create(slot); }, tabIndex++};
    }
}

void ScreenRegistry::add(const QString &name, const QString &argumentHint, const QString &description,
                         Factory factory)
{
    m_entries[name] = Entry{name, argumentHint, description, std::move(factory), -1};
}

void ScreenRegistry::addPresented(const QString &name, const QString &argumentHint, const QString &description,
                                  Factory factory)
{
    m_entries[name] = Entry{name, argumentHint, description, std::move(factory), -1, true};
}

ui::ViewController *ScreenRegistry::create(const QString &name, const QString &argument) const
{
    const Entry *found = entry(name);
    // An entry whose factory is empty also falls back to the placeholder.
    if (found && found->factory)
        return found->factory(argument);
    qInfo("ScreenRegistry: no screen named \"%s\" yet, a placeholder stands in", qPrintable(name));
    return new PlaceholderScreen(name);
}

const ScreenRegistry::Entry *ScreenRegistry::entry(const QString &name) const
{
    const auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

QList<ScreenRegistry::Entry> ScreenRegistry::entries() const
{
    QList<Entry> all;
    for (const auto &[name, entry] : m_entries)
        all << entry;
    return all;
}
