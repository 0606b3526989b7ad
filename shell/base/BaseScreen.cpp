/*
 * Implements the shared screen behaviour once, as a template over the platform's plain and table
 * view controllers, instantiated for both at the end. viewDidLoad sets the background and per-kind
 * defaults; viewWillAppear and viewWillDisappear claim and release the application's
 * event-delegate slot and turn the custom back item on and off. HUD and notice calls forward to
 * shared managers fetched lazily, and postUrlRequestWithMessageCode wraps a server request with a
 * HUD, a connectivity check and failure notices.
 */
#include "BaseScreen.h"

#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "shell/base/EventDelegateSlot.h"
#include "shell/categories/Hex.h"
#include "shell/hud/BOHUDManager.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/notice/BONoticeTextView.h"

#include <type_traits>

namespace {

// Decided at compile time, so each instantiation compiles only its own branch below.
template <class Controller>
constexpr bool isTableScreen = std::is_base_of_v<ui::TableViewController, Controller>;

} // namespace

template <class Controller>
void BaseScreen<Controller>::viewDidLoad()
{
    Controller::viewDidLoad();
    // Table screens have a slightly blue white; the others a light grey.
    this->view()->setBackgroundColor(Hex::colorWithHex(isTableScreen<Controller> ? 0xFCFCFF : 0xF8F8F8));
    // Runs inside viewDidLoad, so the back-button flag and HUD manager are set before the first
    // viewWillAppear reads them.
    localInfosInitialize();
}

template <class Controller>
void BaseScreen<Controller>::localInfosInitialize()
{
    // Table screens clear their selected row on each appearance; the others keep their view out
    // from under the bars, recording the choice.
    if constexpr (isTableScreen<Controller>)
        this->setClearsSelectionOnViewWillAppear(true);
    else
        setCustomEdgesForExtendedLayout(ui::RectEdgeNone);
    m_hudManager = BOHUDManager::defaultManager();
    // Goes through the setter, which returns at once if the flag already has this value.
    setBackButtonVisible(true);
}

template <class Controller>
void BaseScreen<Controller>::viewWillAppear(bool animated)
{
    Controller::viewWillAppear(animated);
    // Makes this screen the target of application events until viewWillDisappear clears the slot.
    EventDelegateSlot::setEventDelegate(this);
    ui::NavigationController *navigation = this->navigationController();
    // Only a screen with another beneath it gets the back item, and only when no left item is set
    // already; a stack's root shows none.
    if (navigation && navigation->viewControllers().size() > 1
        && this->navigationItem()->leftBarButtonItems().isEmpty())
        this->navigationItem()->setLeftBarButtonItem(naviBackButtonItem());
    // The item is created disabled and disabled again on each disappearance, so each appearance
    // has to enable it here.
    if (m_naviBackButtonItem)
        m_naviBackButtonItem->setEnabled(true);
    if (m_backButton)
        m_backButton->setHidden(!m_backButtonVisible);
}

template <class Controller>
void BaseScreen<Controller>::viewWillDisappear(bool animated)
{
    Controller::viewWillDisappear(animated);
    EventDelegateSlot::setEventDelegate(nullptr);
    // The back item stops working at once. The screen beneath enables its own as the pop
    // starts; a second tap during the pop reaches neither, as the stack takes no touch while
    // it slides.
    if (m_naviBackButtonItem)
        m_naviBackButtonItem->setEnabled(false);
}

template <class Controller>
void BaseScreen<Controller>::popBackEventWillHappen()
{
    if (ui::NavigationController *navigation = this->navigationController())
        navigation->popViewController(true);
}

template <class Controller>
ui::BarButtonItem *BaseScreen<Controller>::naviBackButtonItem()
{
    // Built once and kept; the item is parented to this screen, so it is destroyed with the
    // screen.
    if (!m_naviBackButtonItem) {
        const ui::Image image = ui::Image::named(QStringLiteral("common_naviBackBtn"));
        auto *button = new ui::Button(QRectF(QPointF(0, 0), image.size()));
        button->setImage(image, ui::ControlStateNormal);
        button->setImage(ui::Image::named(QStringLiteral("common_naviBackBtnH")), ui::ControlStateHighlighted);
        button->addTarget(ui::TouchUpInside, [this] { popBackEventWillHappen(); }, this);
        auto *item = new ui::BarButtonItem(button);
        item->setParent(this);
        // Starts disabled; viewWillAppear enables it once the screen is showing.
        item->setEnabled(false);
        m_naviBackButtonItem = item;
        m_backButton = button;
    }
    return m_naviBackButtonItem;
}

template <class Controller>
BOHUDManager *BaseScreen<Controller>::hudManager() const
{
    // Falls back to the shared manager while the member is unset, for example before viewDidLoad.
    return m_hudManager ? m_hudManager : BOHUDManager::defaultManager();
}

template <class Controller>
BONoticeBar *BaseScreen<Controller>::noticeBar()
{
    // Fetched on first use and cached for later calls.
    if (!m_noticeBar)
        m_noticeBar = BONoticeBar::defaultBar();
    return m_noticeBar;
}

template <class Controller>
void BaseScreen<Controller>::setNavigationBarTintColor(const QColor &color)
{
    m_navigationBarTintColor = color;
    // The colour is stored even without a navigation controller. The bar belongs to the navigation
    // controller, so the new colour also stays for the other screens in its stack.
    if (ui::NavigationController *navigation = this->navigationController()) {
        navigation->navigationBar()->setTintColor(color);
        navigation->navigationBar()->setBarTintColor(color);
    }
}

template <class Controller>
void BaseScreen<Controller>::setCustomEdgesForExtendedLayout(unsigned edges)
{
    this->setEdgesForExtendedLayout(edges);
    // Recorded as well, so the screen keeps the value it asked for.
    m_customEdgesForExtendedLayout = edges;
}

template <class Controller>
void BaseScreen<Controller>::setTitleText(const QString &text)
{
    m_titleText = text;
    this->navigationItem()->setTitle(text);
}

template <class Controller>
void BaseScreen<Controller>::setBackButtonVisible(bool visible)
{
    // An unchanged value does no work; otherwise the flag is stored, and if the button does not
    // exist yet, viewWillAppear applies it later.
    if (m_backButtonVisible == visible)
        return;
    m_backButtonVisible = visible;
    if (m_backButton)
        m_backButton->setHidden(!visible);
}

template <class Controller>
void BaseScreen<Controller>::progressHUDShowWithText(const QString &text)
{
    hudManager()->progressHUDShowWithText(text);
}

template <class Controller>
void BaseScreen<Controller>::progressHUDShowWithCompleteText(const QString &text, bool isSucceed)
{
    hudManager()->progressHUDShowWithCompleteText(text, isSucceed);
}

template <class Controller>
void BaseScreen<Controller>::progressHUDShowWithCompleteText(const QString &text, bool isSucceed,
                                                             std::function<void()> action)
{
    hudManager()->progressHUDShowWithCompleteText(text, isSucceed, std::move(action));
}

template <class Controller>
void BaseScreen<Controller>::progressHUDMomentaryShowWithText(const QString &text, std::function<void()> action)
{
    hudManager()->progressHUDMomentaryShowWithText(text, std::move(action));
}

template <class Controller>
void BaseScreen<Controller>::progressHUDMomentaryShowWithTarget(std::function<void()> action)
{
    hudManager()->progressHUDMomentaryShowWithTarget(std::move(action));
}

template <class Controller>
void BaseScreen<Controller>::progressHUDHideImmediately()
{
    hudManager()->progressHUDHideImmediately();
}

template <class Controller>
void BaseScreen<Controller>::setNoticeText(const QString &text)
{
    noticeBar()->setNoticeText(text);
}

template <class Controller>
void BaseScreen<Controller>::setNoticeBarCenter(const QPointF &center)
{
    noticeBar()->setCenterPoint(center);
}

template <class Controller>
void BaseScreen<Controller>::setIsNoticeStyleBlack(bool black)
{
    noticeBar()->setStyle(black ? BONoticeStyleBlack : BONoticeStyleWhite);
}

template <class Controller>
bool BaseScreen<Controller>::networkIsValid()
{
    return DataServerRequestHook::networkConnectionIsAvailable();
}

template <class Controller>
void BaseScreen<Controller>::postUrlRequestWithMessageCode(quint64 messageCode, const QString &hudLabelText,
                                                           const QVariantMap &params,
                                                           DataServerRequestHook::Completion completionBlock)
{
    // The HUD shows first; when offline it is hidden at once and the disconnection notice is shown
    // instead, with no request sent.
    progressHUDShowWithText(hudLabelText);
    if (!networkIsValid()) {
        progressHUDHideImmediately();
        setNoticeText(LocalizedString(QStringLiteral("netword_disconnect_notice")));
        return;
    }
    // The reply may come after the screen is gone: the failure then goes nowhere.
    QPointer<Controller> self(this);
    DataServerRequestHook::postUrlRequest(messageCode, params, std::move(completionBlock),
                                          [self](quint64 code, const DataServerRequestError &error) {
                                              if (auto *screen = dynamic_cast<BaseScreen *>(self.data()))
                                                  screen->postUrlRequestFailed(code, error);
                                          });
}

template <class Controller>
void BaseScreen<Controller>::postUrlRequestFailed(quint64 messageCode, const DataServerRequestError &error)
{
    // A timeout is recognised only by this exact description text; any other description gives the
    // general network error notice.
    const bool timedOut = error.localizedDescription == QLatin1String("The request timed out.");
    const QString text = LocalizedString(timedOut ? QStringLiteral("network_timeout") : QStringLiteral("network_error"));
    progressHUDHideImmediately();
    setNoticeText(text);
    // Logs the message code, the error description and the failing URL for diagnosis.
    qWarning("httpRequestFailed! msgCode:%llu, Error - %s %s", static_cast<unsigned long long>(messageCode),
             qPrintable(error.localizedDescription), qPrintable(error.failingURLString));
}

// The template bodies live in this source file, so these two instantiations are the only
// Controller types that link.
template class BaseScreen<ui::ViewController>;
template class BaseScreen<ui::TableViewController>;
