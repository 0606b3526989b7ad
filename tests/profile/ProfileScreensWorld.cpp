/*
 * Builds the test world for the profile screens and the helpers their tests share. SetUp switches
 * the texts to English after the base setup, and TearDown dismisses leftover alerts, detaches the
 * navigation stack and reloads localization. showOverRoot must run before topScreen or tapBack,
 * because both read the navigation controller it creates. useScreenSize replaces the window those
 * screens are installed into. The free helpers make a picture with distinct pixels, type text key
 * by key into a widget and write numbered files into a temporary folder.
 */
#include "ProfileScreensWorld.h"

#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QWidget>

void ProfileScreensWorld::SetUp()
{
    UiTestWorld::SetUp();
    // English is chosen so that text() resolves keys to the strings the tests compare against;
    // TearDown reloads localization to undo it.
    TestWorld::useLanguage(QStringLiteral("en"));
}

void ProfileScreensWorld::TearDown()
{
    // Alerts a test leaves open are dismissed through button 0 with no animation, so visibleAlert
    // in the next test does not find them.
    for (ui::AlertView *alert : ui::AlertView::visibleAlertViews())
        alert->dismissWithClickedButtonIndex(0, false);
    // The window may be null. Clearing the root detaches the navigation stack before the base
    // teardown runs.
    if (window)
        window->setRootViewController(nullptr);
    UiTestWorld::TearDown();
    Localization::reload();
}

void ProfileScreensWorld::useScreenSize(const QSizeF &size)
{
    // The old window is destroyed before the size changes, so the new one is created at the new
    // size.
    window.reset();
    ui::Window::setScreenSize(size);
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    settle();
}

void ProfileScreensWorld::showOverRoot(ui::ViewController *screen)
{
    // Every call makes a new root and navigation controller, replacing any earlier stack. Tests
    // expect root on top after a pop.
    root = new BaseViewController;
    navigation = new BaseNavigationController(root);
    window->setRootViewController(navigation);
    settle();
    // The push has no animation and is followed by a settle, so the screen is on top when the call
    // returns.
    navigation->pushViewController(screen, false);
    settle();
}

ui::ViewController *ProfileScreensWorld::topScreen() const
{
    return navigation->topViewController();
}

void ProfileScreensWorld::tapBack()
{
    // Only screens built on BaseScreen have this back button. A failed ASSERT here returns from
    // this helper only, not from the calling test.
    auto *base = dynamic_cast<BaseScreen<ui::ViewController> *>(topScreen());
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->backButton(), nullptr);
    tapView(base->backButton());
    // Time advances by 0.6 s to cover the pop animation before the final settle.
    advance(0.6);
    settle();
}

QString ProfileScreensWorld::text(const char *key)
{
    // The key is looked up in the language chosen in SetUp, so text("know") gives the English
    // button title.
    return LocalizedString(QString::fromUtf8(key));
}

ui::AlertView *ProfileScreensWorld::visibleAlert()
{
    const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
    // The last visible alert is taken as the one on top; the result is null when no alert is
    // visible.
    return alerts.isEmpty() ? nullptr : alerts.last();
}

QImage gradientPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return picture;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        // Only a line break gets a key code (Return). Every other character is sent with key 0 and
        // its text, so any character can be typed whatever the layout.
        const int key = character == QLatin1Char('\n') ? int(Qt::Key_Return) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &release);
    }
}

QString writeTestFile(const QTemporaryDir &folder, const QByteArray &bytes)
{
    // The counter is shared by every folder in the process, so file names (file1, file2, …) never
    // repeat within a run.
    static int files = 0;
    const QString path = folder.filePath(QStringLiteral("file%1").arg(++files));
    QFile file(path);
    // EXPECT rather than ASSERT, so the path is still returned even when the open fails and
    // nothing is written.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}
