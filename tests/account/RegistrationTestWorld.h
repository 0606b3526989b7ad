#pragma once

#include "ui/UiTestSupport.h"

#include "peers/AccountServerPeer.h"

#include "account/AccountFormController.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/base/DataServerChannel.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/screens/ScreenRegistry.h"
#include "store/helpers/MD5Encode.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The account screens on the phone's window, opened by name above a stand-in for the login
// screen, with the account server peer on loopback and the network reported as usable.
class RegistrationTestWorld : public UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        ASSERT_TRUE(accountServer.start());
        qputenv("QZV_ACCOUNT_SERVER_URL", accountServer.baseUrl().toUtf8());
        qputenv("QZV_NETWORK_REACHABLE", "1");
        // The screens ask the base screen whether the network is usable, through the
        // data-server channel that the application installs at launch.
        DataServerChannel::install();
    }

    void TearDown() override
    {
        qunsetenv("QZV_ACCOUNT_SERVER_URL");
        qunsetenv("QZV_NETWORK_REACHABLE");
        UiTestWorld::TearDown();
    }

    // Pushes the screen of that name above a plain root and waits for the push to end.
    template <class Screen>
    Screen *open(const QString &name)
    {
        root = new BaseViewController;
        navigation = new BaseNavigationController(root);
        window->setRootViewController(navigation);
        settle();
        auto *screen = dynamic_cast<Screen *>(ScreenRegistry::sharedRegistry()->create(name));
        navigation->pushViewController(screen, true);
        advance(1.0);
        settle();
        return screen;
    }

    // Types into the field: it takes the keyboard (as a tap into it does on a window that has
    // the focus, which the offscreen one never gets), then the keys.
    static void type(ui::TextField *field, const QString &text)
    {
        field->becomeFirstResponder();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Scripted refusals on every path, so no success alert or pop gets in the way.
    void refuseEverything()
    {
        for (const char *path : {"lapi/getrandcode", "lapi/signup", "lapi/resetpass", "lapi/getmail"})
            accountServer.setReply(QString::fromLatin1(path), {{"result", 7}, {"desc", "refused"}});
    }

    static void setNetwork(bool usable) { qputenv("QZV_NETWORK_REACHABLE", usable ? "1" : "0"); }

    // Fills the screen's fields in order (texts beyond its fields are left out).
    static void fill(AccountFormController *screen, const QStringList &texts)
    {
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (ui::TextField *field = screen->field(i))
                field->setText(texts.at(i));
    }

    // The HUD's wait state (spinner) is on screen.
    bool waiting() const
    {
        for (ui::View *view : window->subviews())
            if (auto *hud = qobject_cast<ui::ProgressHUD *>(view);
                hud && hud->isShown() && hud->mode() == ui::ProgressHUD::Mode::Indeterminate)
                return true;
        return false;
    }

    // Taps the button and waits until the peer has answered and the screen has taken the reply.
    bool tapAndWaitForReply(ui::Button *button)
    {
        const qsizetype before = accountServer.requests().size();
        tapView(button);
        return QTest::qWaitFor([&] { return accountServer.requests().size() > before && !waiting(); }, 5000);
    }

    static QString notice() { return BONoticeBar::defaultBar()->noticeText(); }
    static qsizetype noticesShown() { return BONoticeBar::defaultBar()->noticeTextViews().size(); }
    static QString text(const char *key) { return LocalizedString(QString::fromLatin1(key)); }

    // The "result" of a login at the peer, as the login screen sends it: the MD5 of the
    // password, "mail" for an address and "pelmiro" for a phone number.
    int loginResult(const QString &name, const QString &password)
    {
        const QString type = name.contains(QLatin1Char('@')) ? QStringLiteral("mail") : QStringLiteral("pelmiro");
        return accountServer.accounts()
            .login({{"uid", name}, {"utype", type}, {"passwd", MD5Encode::MD5String(password)}})
            .value("result")
            .toInt();
    }

    AccountServerPeer::Request lastRequest() const { return accountServer.requests().constLast(); }

    AccountServerPeer accountServer;
    QPointer<BaseViewController> root;
    QPointer<BaseNavigationController> navigation;
};
