#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class BaseTabBarController;
class ScreenRegistry;
namespace ui {
class Window;
}

// The screen named on the command line: `--open NAME[=ARG]` opens it once the window
// shows, pushed without animation on the selected tab's navigation controller (a tab
// root's name selects its tab instead; a screen registered as presented slides up over the
// front screen), and closes the first launch's introduction so that
// the screen is seen; `--open list` asks for the list of names.
class ScreenOpener : public QObject
{
    Q_OBJECT
public:
    // Reads `--open NAME[=ARG]` or `--open=NAME[=ARG]` from the program's arguments.
    explicit ScreenOpener(const QStringList &arguments);

    bool isRequested() const { return !m_name.isEmpty(); }
    bool isListRequested() const { return m_name == QLatin1String("list"); }
    QString name() const { return m_name; }
    QString argument() const { return m_argument; }

    // One line per registered name: the name with its argument form, then what it opens.
    static QStringList listLines(const ScreenRegistry &registry);

    // Opens the requested screen in the tabs on the event loop's turn after the window
    // shows (the next turn when it shows already). Nothing happens without a request.
    void openWhenShown(ui::Window *window, BaseTabBarController *tabs);
    // Opens the requested screen in the tabs now.
    void open(BaseTabBarController *tabs) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openOnNextTurn();

    QString m_name;
    QString m_argument;
    QPointer<BaseTabBarController> m_tabs;
};
