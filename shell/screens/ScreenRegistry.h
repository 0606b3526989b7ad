#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <map>

namespace ui {
class ViewController;
}

// Every screen that can be opened by name: by another library that may not include the
// screen's header, by `qzvband --open NAME[=ARG]`, by gallery scenes and by tests. Each
// library adds its screens in its registerScreens(); the four tab roots are known from the
// start under their names ("main-page", "ranking", "discover", "me") and make what
// ShellScreens makes for their tabs, so a library installs a tab root there, not here. A name nobody added yet gives a placeholder titled with the name, so an opener
// works before the screen it opens is built.
class ScreenRegistry
{
public:
    // Takes the argument text ("" when none was given) and returns a new screen.
    using Factory = std::function<ui::ViewController *(const QString &argument)>;

    struct Entry {
        QString name;
        QString argumentHint; // the argument form after the name, as "=N" or "[=KEY]"
        QString description;
        Factory factory;
        qint64 tabIndex = -1; // a tab root's tab, else -1
        bool presented = false; // opened modally over the front screen, never pushed
    };

    static ScreenRegistry *sharedRegistry();

    ScreenRegistry();

    // Adds a screen, or replaces the one of the same name.
    void add(const QString &name, const QString &argumentHint, const QString &description, Factory factory);
    // Adds a screen that is presented modally over the front screen instead of pushed (a
    // screen that closes itself by dismissal).
    void addPresented(const QString &name, const QString &argumentHint, const QString &description, Factory factory);
    // A new screen of that name, or a placeholder when no screen has that name.
    ui::ViewController *create(const QString &name, const QString &argument = QString()) const;
    // The entry of that name, or nullptr.
    const Entry *entry(const QString &name) const;
    // Every entry, in name order.
    QList<Entry> entries() const;

private:
    std::map<QString, Entry> m_entries;
};
