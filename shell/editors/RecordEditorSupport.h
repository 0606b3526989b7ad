#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ui {
class Button;
class View;
}
class BOBottomPopupView;
class QObject;
class BaseViewController;
class QZVDatePickerDelegate;
class QZVDatePickerView;
struct QZVMainPageRecordedInfo;

// What the record editors share: their bar button, the date panel in its bottom
// popup, the hand-back to the main page and the end of a storing path.
namespace RecordEditorSupport {

// The right bar button: a text button, white when normal, grey when highlighted or disabled.
ui::Button *makeBarButton(const QString &title, std::function<void()> action, const QObject *receiver);

// Where a bottom panel sits: 246 points high, the view's full width, at its bottom.
QRectF bottomPanelFrame(const ui::View *view);

// The date panel (at bottomPanelFrame) inside a bottom popup added to the view, followed by
// `morePanels`. The popup owns the panels.
BOBottomPopupView *addDatePopup(ui::View *view, QZVDatePickerDelegate *delegate, QZVDatePickerView **panel,
                                const QList<ui::View *> &morePanels = {});

// Tells the main page the day to show and whether to reload.
void handBack(qint64 dayTimeStamp, bool reload);

// Deletes a record: one never synced leaves the store, any other is marked deleted so the
// next cloud synchronisation deletes it on the server. Whether the store changed.
bool deleteRecord(QZVMainPageRecordedInfo &record);

// The end of every storing path: when the store took the write, the completion HUD with a
// tick and `doneText`, whose follow-up pops the screen; when it did not, a cross with
// "save_fail" and the screen stays, so the user sees the entry was not kept.
void finishStoring(BaseViewController *screen, bool stored, const QString &doneText);

} // namespace RecordEditorSupport
