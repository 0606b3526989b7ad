/*
 * Builds the sheet's button list once at construction and lays it out at the bottom of the given
 * area each time layoutPanel runs. Button indexes follow construction order: destructive first
 * when given, then the others, then cancel, and both layout and clicks look titles up by these
 * indexes. layoutPanel rebuilds all subviews from scratch, putting the non-cancel buttons in one
 * rounded group under an optional title and the cancel button in a rounded box of its own below. A
 * click tells the delegate, then dismisses the sheet and reports the same index once the dismissal
 * ends.
 */
#include "ActionSheet.h"

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
constexpr double margin = 8;
constexpr double rowHeight = 44;
} // namespace

ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles)
    : OverlayPanel(Entrance::SlideUp)
    , m_title(title)
    , m_delegate(delegate)
{
    // With a destructive title it takes index 0; otherwise m_destructiveIndex stays -1.
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = 0;
        m_buttons << destructiveButtonTitle;
    }
    m_buttons << otherButtonTitles;
    if (!cancelButtonTitle.isEmpty()) {
        // Cancel is appended last, so its index is the count before it: one destructive and two
        // others put cancel at 3.
        m_cancelIndex = qint64(m_buttons.size());
        m_buttons << cancelButtonTitle;
    }
}

QList<ActionSheet *> ActionSheet::visibleActionSheets()
{
    QList<ActionSheet *> sheets;
    // Filters the overlay panels on screen down to action sheets, keeping their order.
    for (OverlayPanel *panel : visiblePanels())
        if (auto *sheet = qobject_cast<ActionSheet *>(panel))
            sheets << sheet;
    return sheets;
}

void ActionSheet::showInView(View *view)
{
    // Falls back to the key window when the view is null or not in a window; present failing means
    // neither gave one.
    Window *window = view ? view->window() : nullptr;
    if (!window)
        window = Window::keyWindow();
    if (!present(window))
        qWarning("ActionSheet: no window to show \"%s\" in", qPrintable(m_title));
}

void ActionSheet::clickButtonAtIndex(qint64 index)
{
    // A click on a sheet that is not visible, or with an index out of range, reaches no delegate.
    if (!visible() || index < 0 || index >= m_buttons.size())
        return;
    if (m_delegate)
        m_delegate->actionSheetClickedButtonAtIndex(this, index);
    // The dismissal callback runs later; the guarded pointer lets it skip the delegate if the
    // sheet is gone by then, and the delegate is read at that moment.
    QPointer<ActionSheet> self(this);
    dismiss(true, [self, index] {
        if (self && self->m_delegate)
            self->m_delegate->actionSheetDidDismissWithButtonIndex(self, index);
    });
}

void ActionSheet::backgroundTapped()
{
    // Without a cancel button a tap on the dimmed area does nothing.
    if (m_cancelIndex >= 0)
        clickButtonAtIndex(m_cancelIndex);
}

QRectF ActionSheet::layoutPanel(const QSizeF &size)
{
    View *box = panel();
    // Old subviews are deleted before rebuilding, so repeated layouts do not stack copies.
    for (View *old : box->subviews())
        delete old;
    const double width = size.width() - 2 * margin;
    double y = 0;
    // The choices in one rounded group, the cancel button in its own below.
    auto *group = new View;
    group->setBackgroundColor(QColor(248, 248, 248));
    group->setCornerRadius(4);
    group->setClipsToBounds(true);
    box->addSubview(group);
    double groupY = 0;
    if (!m_title.isEmpty()) {
        auto *label = new Label;
        label->setText(m_title);
        label->setFont(Font::systemFont(13));
        label->setTextColor(QColor(0x8F, 0x8E, 0x94));
        label->setTextAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        // The title row is at least rowHeight tall, with 12 points above and below the wrapped
        // text.
        const double height = std::max(label->sizeThatFits(QSizeF(width - 32, 0)).height() + 24, rowHeight);
        label->setFrame(QRectF(16, 0, width - 32, height));
        group->addSubview(label);
        groupY = height;
    }
    auto makeButton = [this](qint64 index, const QRectF &frame) {
        const QColor color = index == m_destructiveIndex ? QColor(0xFF, 0x3B, 0x30) : QColor(0, 122, 255);
        const QFont font = index == m_cancelIndex ? Font::boldSystemFont(20) : Font::systemFont(20);
        return makeChoiceButton(frame, m_buttons.at(index), color, font, [this, index] { clickButtonAtIndex(index); });
    };
    for (qint64 i = 0; i < m_buttons.size(); ++i) {
        if (i == m_cancelIndex)
            continue;
        // A hairline separates each button from whatever lies above it in the group; with no title
        // the first button gets none.
        if (groupY > 0) {
            auto *line = new View(QRectF(0, groupY, width, 0.5));
            line->setBackgroundColor(QColor(0, 0, 0, 50));
            group->addSubview(line);
        }
        group->addSubview(makeButton(i, QRectF(0, groupY, width, rowHeight)));
        groupY += rowHeight;
    }
    group->setFrame(QRectF(0, 0, width, groupY));
    y = groupY;
    if (m_cancelIndex >= 0) {
        y += margin;
        auto *cancel = makeButton(m_cancelIndex, QRectF(0, y, width, rowHeight));
        cancel->setBackgroundColor(Qt::white);
        cancel->setCornerRadius(4);
        box->addSubview(cancel);
        y += rowHeight;
    }
    y += margin;
    // The panel is inset margin from each side with its bottom at the bottom of size. E.g. a
    // 44-point title and two buttons give a 132 group, plus 8 + 44 cancel + 8, so 192 tall at y =
    // height − 192.
    return QRectF(margin, size.height() - y, width, y);
}

} // namespace ui
