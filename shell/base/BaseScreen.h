#pragma once

#include "platform/ui/TableViewController.h"
#include "platform/ui/ViewController.h"
#include "shell/base/DataServerRequestHook.h"
#include "shell/base/QZVSuspendEventDelegate.h"

#include <QColor>
#include <QPointer>

#include <functional>

namespace ui {
class BarButtonItem;
class Button;
}
class BOHUDManager;
class BONoticeBar;

// What every base screen shares, written once for both kinds of screen (plain and table):
// the build order, the look, the back button, feedback through the HUD and the notice bar,
// the data-server request wrapper and the application's event hooks.
//
// Building a screen: viewDidLoad runs this part first (background, localInfosInitialize),
// then the screen's own localDataInitialize, navigationBarItemsLoad and subviewsLoad.
// Appearing makes the screen the application's event delegate and, when it lies above
// another screen of its stack without a left item of its own, gives it the back button,
// which works only while the screen is in sight.
template <class Controller>
class BaseScreen : public Controller, public QZVSuspendEventDelegate
{
public:
    using Controller::Controller;

    void viewDidLoad() override;
    virtual void localInfosInitialize();
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The back action: pops the screen, animated. Screens override it to confirm or save.
    virtual void popBackEventWillHappen();

    ui::BarButtonItem *naviBackButtonItem();
    void setNaviBackButtonItem(ui::BarButtonItem *item) { m_naviBackButtonItem = item; }
    ui::Button *backButton() const { return m_backButton; }
    void setBackButton(ui::Button *button) { m_backButton = button; }
    BOHUDManager *hudManager() const;
    void setHudManager(BOHUDManager *manager) { m_hudManager = manager; }
    BONoticeBar *noticeBar();
    void setNoticeBar(BONoticeBar *bar) { m_noticeBar = bar; }
    QColor navigationBarTintColor() const { return m_navigationBarTintColor; }
    void setNavigationBarTintColor(const QColor &color);
    unsigned customEdgesForExtendedLayout() const { return m_customEdgesForExtendedLayout; }
    void setCustomEdgesForExtendedLayout(unsigned edges);
    QString titleText() const { return m_titleText; }
    void setTitleText(const QString &text);
    bool backButtonVisible() const { return m_backButtonVisible; }
    void setBackButtonVisible(bool visible);

    void progressHUDShowWithText(const QString &text);
    void progressHUDShowWithCompleteText(const QString &text, bool isSucceed);
    void progressHUDShowWithCompleteText(const QString &text, bool isSucceed, std::function<void()> action);
    void progressHUDMomentaryShowWithText(const QString &text, std::function<void()> action);
    void progressHUDMomentaryShowWithTarget(std::function<void()> action);
    void progressHUDHideImmediately();

    // Straight through to the shared notice bar.
    void setNoticeText(const QString &text);
    void setNoticeBarCenter(const QPointF &center);
    void setIsNoticeStyleBlack(bool black);

    bool networkIsValid();
    // Shows the HUD with the text and sends the message through the data-server channel.
    // Without network: the HUD goes at once, the notice "netword_disconnect_notice" shows and
    // nothing is sent. The completion gets the reply body; hiding the HUD is its task. A
    // failure goes to postUrlRequestFailed while the screen lives.
    void postUrlRequestWithMessageCode(quint64 messageCode, const QString &hudLabelText, const QVariantMap &params,
                                       DataServerRequestHook::Completion completionBlock);
    virtual void postUrlRequestFailed(quint64 messageCode, const DataServerRequestError &error);

private:
    QPointer<ui::Button> m_backButton;
    QPointer<ui::BarButtonItem> m_naviBackButtonItem;
    BOHUDManager *m_hudManager = nullptr;
    BONoticeBar *m_noticeBar = nullptr;
    QColor m_navigationBarTintColor;
    unsigned m_customEdgesForExtendedLayout = 0;
    QString m_titleText;
    bool m_backButtonVisible = false;
};

extern template class BaseScreen<ui::ViewController>;
extern template class BaseScreen<ui::TableViewController>;
