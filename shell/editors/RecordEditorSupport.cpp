/*
 * Holds the helpers the record editors call: the bar button, the date panel placed in a bottom
 * popup, the day handed back to the first tab's main page, record deletion through the data centre
 * and the HUD ending of a save.
 */
#include "RecordEditorSupport.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/base/BaseViewController.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/tabbar/MainPageHandBack.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QPointer>

namespace {

constexpr double barButtonWidth = 60;
constexpr double barButtonHeight = 30;
constexpr double barButtonFontSize = 16;
// 246 is the date panel's 30-point OK strip plus its 216-point picker.
constexpr double datePanelHeight = 246;

} // namespace

namespace RecordEditorSupport {

ui::Button *makeBarButton(const QString &title, std::function<void()> action, const QObject *receiver)
{
    auto *button = new ui::Button(QRectF(0, 0, barButtonWidth, barButtonHeight));
    button->titleLabel()->setFont(ui::Font::systemFont(barButtonFontSize));
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(Qt::gray, ui::ControlStateHighlighted);
    button->setTitleColor(Qt::gray, ui::ControlStateDisabled);
    button->addTarget(ui::TouchUpInside, std::move(action), receiver);
    return button;
}

QRectF bottomPanelFrame(const ui::View *view)
{
    const QRectF bounds = view->bounds();
    // A 320×568 view gives (0, 322, 320, 246).
    return QRectF(0, bounds.height() - datePanelHeight, bounds.width(), datePanelHeight);
}

BOBottomPopupView *addDatePopup(ui::View *view, QZVDatePickerDelegate *delegate, QZVDatePickerView **panel,
                                const QList<ui::View *> &morePanels)
{
    auto *datePanel = new QZVDatePickerView(bottomPanelFrame(view));
    datePanel->setDelegate(delegate);
    // The date panel goes first, but the popup shows its last panel at first, so when there are
    // more panels the last of them starts visible.
    QList<QObject *> panels{datePanel};
    for (ui::View *more : morePanels)
        panels.append(more);
    auto *popup = new BOBottomPopupView(panels);
    view->addSubview(popup);
    *panel = datePanel;
    return popup;
}

void handBack(qint64 dayTimeStamp, bool reload)
{
    MainPageHandBack *mainPage = MainPageHandBack::firstTabRoot();
    // Without a first-tab root there is nothing to tell.
    if (!mainPage)
        return;
    mainPage->setSelectedDateBeginningTimeStamp(dayTimeStamp);
    mainPage->setIsReloadData(reload);
}

bool deleteRecord(QZVMainPageRecordedInfo &record)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    // Only Synced or Updated records are kept and marked Deleted; a record with any other flag is
    // removed outright, and the result is the data centre's answer.
    if (record.infoStatusFlag != QZVRecordStatusFlagSynced && record.infoStatusFlag != QZVRecordStatusFlagUpdated)
        return center->recordedInfoDelete(&record);
    // The caller's record is flagged before the write, and it stays flagged even if the write
    // fails.
    record.infoStatusFlag = QZVRecordStatusFlagDeleted;
    return center->recordedInfoModified(&record);
}

void finishStoring(BaseViewController *screen, bool stored, const QString &doneText)
{
    if (!stored) {
        screen->progressHUDShowWithCompleteText(LocalizedString(QStringLiteral("save_fail")), false);
        return;
    }
    // The guard skips the pop if the screen is gone when the follow-up runs.
    QPointer<BaseViewController> guard(screen);
    screen->progressHUDShowWithCompleteText(doneText, true, [guard] {
        if (guard && guard->navigationController())
            guard->navigationController()->popViewController(true);
    });
}

} // namespace RecordEditorSupport
