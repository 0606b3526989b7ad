#pragma once

#include "platform/ui/OverlayPanel.h"

#include <QStringList>

namespace ui {

class ActionSheetDelegate;

// The phone's action sheet: choices sliding up from the bottom of the key window. Button
// indexes: the destructive button (when given) first, then the others in order, then the
// cancel button. A tap on the dimmed area counts as cancel. The delegate is not owned; the
// sheet deletes itself once dismissed.
class ActionSheet : public OverlayPanel
{
    Q_OBJECT
public:
    ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                const QString &destructiveButtonTitle, const QStringList &otherButtonTitles);

    QString title() const { return m_title; }
    ActionSheetDelegate *delegate() const { return m_delegate; }
    void setDelegate(ActionSheetDelegate *delegate) { m_delegate = delegate; }
    qint64 numberOfButtons() const { return qint64(m_buttons.size()); }
    QString buttonTitleAtIndex(qint64 index) const { return m_buttons.value(index); }
    qint64 cancelButtonIndex() const { return m_cancelIndex; }
    qint64 destructiveButtonIndex() const { return m_destructiveIndex; }

    // Shows the sheet over the window of `view`.
    void showInView(View *view);
    // What a tap on the button does: the delegate hears the click, then the dismissal.
    void clickButtonAtIndex(qint64 index);

    static QList<ActionSheet *> visibleActionSheets();

protected:
    QRectF layoutPanel(const QSizeF &size) override;
    void backgroundTapped() override;

private:
    QString m_title;
    ActionSheetDelegate *m_delegate;
    QStringList m_buttons;
    qint64 m_cancelIndex = -1;
    qint64 m_destructiveIndex = -1;
};

} // namespace ui
