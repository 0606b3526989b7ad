/*
 * Builds the duration pad: an "ok" button at the top right and a two-wheel picker under it, with
 * the unit labels laid over the wheels' middle. The pad serves as its own picker data source and
 * delegate, so the wheels take their row counts from hourRows and minuteRows, and each wheel turn
 * stores its row in m_hours or m_minutes. Only the ok button's touch passes those stored values on
 * to the delegate.
 */
#include "QZVTimeTypePad.h"

#include "QZVTimeTypePadDelegate.h"

#include "platform/Localization.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"

namespace {

constexpr double okButtonWidth = 50;
constexpr double okButtonHeight = 30;
constexpr double timeTypePadFontSize = 18;
constexpr double pickerTop = 30;
constexpr double pickerHeight = 216;
constexpr double wheelWidth = 100;
constexpr double minuteLabelShift = 100;

// Sizes the label to its localized text in the pad's font; callers place it by its centre, so the
// empty frame lasts only until sizeToFit.
ui::Label *unitLabel(const char *key)
{
    auto *label = new ui::Label(QRectF());
    label->setAttributedText(ui::AttributedString(LocalizedString(QLatin1String(key)),
                                                  ui::Font::systemFont(timeTypePadFontSize), Qt::black));
    label->setBackgroundColor(Qt::transparent);
    label->sizeToFit();
    return label;
}

} // namespace

QZVTimeTypePad::QZVTimeTypePad(const QRectF &frame)
    : ui::View(frame)
{
    setBackgroundColor(Qt::white);
    // The screen's width, not the pad's, places the button and the wheels.
    const double screenWidth = ui::Window::screenBounds().width();

    // The right edge of the button meets the screen's edge: on a 375-wide screen it spans x 325 to
    // 375.
    m_okButton = new ui::Button(QRectF(screenWidth - okButtonWidth, 0, okButtonWidth, okButtonHeight));
    m_okButton->setTitle(LocalizedString(QStringLiteral("ok")));
    m_okButton->setTitleColor(Qt::gray);
    m_okButton->titleLabel()->setFont(ui::Font::systemFont(timeTypePadFontSize));
    m_okButton->addTarget(ui::TouchUpInside, [this] { durationButtonClick(); }, this);
    addSubview(m_okButton);

    // Starts at pickerTop, which equals the button's height, so the wheels sit just under the
    // button.
    m_durationPickerView = new ui::PickerView(QRectF(0, pickerTop, screenWidth, pickerHeight));
    // Data source and delegate are set before reloadAllComponents, so the reload asks this pad for
    // its counts and titles.
    m_durationPickerView->setDataSource(this);
    m_durationPickerView->setDelegate(this);
    m_durationPickerView->reloadAllComponents();
    addSubview(m_durationPickerView);

    // The units stand on the selected row, which rests in the middle of the wheels.
    const QPointF unitCentre = m_durationPickerView->center();
    m_hourLabel = unitLabel("hour");
    m_hourLabel->setCenter(unitCentre);
    addSubview(m_hourLabel);
    m_minuteLabel = unitLabel("minute");
    // The shift equals one wheel's width (100), putting the minute unit one wheel to the right of
    // the hour unit.
    m_minuteLabel->setCenter(unitCentre + QPointF(minuteLabelShift, 0));
    addSubview(m_minuteLabel);
}

void QZVTimeTypePad::durationButtonClick()
{
    // With no delegate the touch does nothing, and the pad keeps its values.
    if (m_delegate)
        m_delegate->selectedDurationHours(m_hours, m_minutes);
}

qint64 QZVTimeTypePad::numberOfComponentsInPickerView(ui::PickerView *)
{
    return 2;
}

qint64 QZVTimeTypePad::pickerViewNumberOfRowsInComponent(ui::PickerView *, qint64 component)
{
    // Component 0 has 3 rows (hours 0 to 2); any other component has 60 (minutes 0 to 59).
    return component == 0 ? hourRows : minuteRows;
}

double QZVTimeTypePad::pickerViewWidthForComponent(ui::PickerView *, qint64)
{
    return wheelWidth;
}

QString QZVTimeTypePad::pickerViewTitleForRow(ui::PickerView *, qint64 row, qint64)
{
    // A row's title is its index, so row 2 shows "2" and stands for that many hours or minutes.
    return QString::number(row);
}

void QZVTimeTypePad::pickerViewDidSelectRow(ui::PickerView *, qint64 row, qint64 component)
{
    // Clamping keeps the stored value on the wheel's range: a row of 5 on the hour wheel would
    // store 2.
    if (component == 0)
        m_hours = qBound<qint64>(0, row, hourRows - 1);
    else
        m_minutes = qBound<qint64>(0, row, minuteRows - 1);
}
