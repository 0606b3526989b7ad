/*
 * Holds an alert's texts and buttons and lays them out as a centred fixed-width panel whenever the
 * overlay asks. Cancel is index 0 when given; the other buttons, including those added later with
 * addButtonWithTitle, follow in order. A click informs the delegate, then goes through
 * dismissWithClickedButtonIndex, which sends the will-dismiss message at once and the did-dismiss
 * message when the overlay's dismissal completes. layoutPanel rebuilds the content on each call:
 * wrapped title and message, then buttons in a row when there are exactly two, otherwise stacked
 * with cancel last.
 */
#include "AlertView.h"

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
constexpr double panelWidth = 270;
constexpr double buttonHeight = 44;
const QColor hairline(0, 0, 0, 50);
} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : OverlayPanel(Entrance::Fade)
    , m_title(title)
    , m_message(message)
    , m_delegate(delegate)
{
    if (!cancelButtonTitle.isEmpty()) {
        m_cancelIndex = 0;
        m_buttons << cancelButtonTitle;
    }
    m_buttons << otherButtonTitles;
}

qint64 AlertView::addButtonWithTitle(const QString &title)
{
    m_buttons << title;
    // The new button is last in the list, so its index is the count minus one.
    return qint64(m_buttons.size()) - 1;
}

qint64 AlertView::firstOtherButtonIndex() const
{
    // With cancel at 0 the others start at 1; the result is -1 when no such button exists, as in
    // an alert with only a cancel button.
    const qint64 first = m_cancelIndex == 0 ? 1 : 0;
    return first < m_buttons.size() ? first : -1;
}

QList<AlertView *> AlertView::visibleAlertViews()
{
    QList<AlertView *> alerts;
    for (OverlayPanel *panel : visiblePanels())
        if (auto *alert = qobject_cast<AlertView *>(panel))
            alerts << alert;
    return alerts;
}

void AlertView::show()
{
    // Only the key window is used; a warning is logged when present fails.
    if (!present(Window::keyWindow()))
        qWarning("AlertView: no window to show \"%s\" in", qPrintable(m_title));
}

void AlertView::clickButtonAtIndex(qint64 index)
{
    // Clicks on an alert that is not visible, or with an index out of range, are ignored.
    if (!visible() || index < 0 || index >= m_buttons.size())
        return;
    if (m_delegate)
        m_delegate->alertViewClickedButtonAtIndex(this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(qint64 index, bool animated)
{
    // An alert already gone sends neither delegate message again.
    if (!visible())
        return;
    if (m_delegate)
        m_delegate->alertViewWillDismissWithButtonIndex(this, index);
    // The delegate is read again at the end: its owner may have cleared it meanwhile.
    QPointer<AlertView> self(this);
    dismiss(animated, [self, index] {
        if (self && self->m_delegate)
            self->m_delegate->alertViewDidDismissWithButtonIndex(self, index);
    });
}

QRectF AlertView::layoutPanel(const QSizeF &size)
{
    View *box = panel();
    // Old subviews are deleted first, so each layout starts from an empty panel.
    for (View *old : box->subviews())
        delete old;
    box->setBackgroundColor(QColor(248, 248, 248));
    box->setCornerRadius(7);
    box->setClipsToBounds(true);
    double y = 20;
    // Empty texts add neither a label nor spacing; each label moves y down by its wrapped height
    // plus 4.
    auto addText = [&](const QString &text, const QFont &font) {
        if (text.isEmpty())
            return;
        auto *label = new Label;
        label->setText(text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        const QSizeF fit = label->sizeThatFits(QSizeF(panelWidth - 32, 0));
        label->setFrame(QRectF(16, y, panelWidth - 32, fit.height()));
        box->addSubview(label);
        y += fit.height() + 4;
    };
    addText(m_title, Font::boldSystemFont(17));
    addText(m_message, Font::systemFont(13));
    y += 16;
    // Two buttons sit side by side (cancel on the left); otherwise they stack, cancel last.
    QList<qint64> order;
    for (qint64 i = 0; i < m_buttons.size(); ++i)
        if (i != m_cancelIndex)
            order << i;
    // Exactly two buttons share a row; one, or three and more, get a row each.
    const bool sideBySide = m_buttons.size() == 2;
    // In a row cancel goes first, on the left; stacked it goes last. E.g. cancel with 'A' and 'B'
    // gives the order 1, 2, 0.
    if (m_cancelIndex >= 0) {
        if (sideBySide)
            order.prepend(m_cancelIndex);
        else
            order.append(m_cancelIndex);
    }
    for (qsizetype n = 0; n < order.size(); ++n) {
        const qint64 index = order.at(n);
        QRectF frame = sideBySide ? QRectF(panelWidth / 2 * double(n), y, panelWidth / 2, buttonHeight)
                                  : QRectF(0, y + buttonHeight * double(n), panelWidth, buttonHeight);
        // Each button has a hairline along its top edge; in a row the right button also gets a
        // vertical divider on its left edge.
        auto *line = new View(QRectF(frame.left(), frame.top(), frame.width(), 0.5));
        line->setBackgroundColor(hairline);
        box->addSubview(line);
        if (sideBySide && n == 1) {
            auto *divider = new View(QRectF(frame.left(), frame.top(), 0.5, frame.height()));
            divider->setBackgroundColor(hairline);
            box->addSubview(divider);
        }
        const QFont font = index == m_cancelIndex ? Font::boldSystemFont(17) : Font::systemFont(17);
        Button *button = makeChoiceButton(frame, m_buttons.at(index), QColor(0, 122, 255), font,
                                          [this, index] { clickButtonAtIndex(index); });
        box->addSubview(button);
    }
    // Height is the texts plus 16 points, then one button row side by side or one row per button
    // stacked; the panel is centred in size.
    const double height = y + (sideBySide ? buttonHeight : buttonHeight * double(order.size()));
    return QRectF((size.width() - panelWidth) / 2, (size.height() - height) / 2, panelWidth, height);
}

} // namespace ui
