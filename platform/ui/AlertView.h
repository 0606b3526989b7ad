#pragma once

#include "platform/ui/OverlayPanel.h"

#include <QStringList>

namespace ui {

class AlertViewDelegate;

// The phone's alert view: a title, a message and buttons in a panel in the middle of the
// key window. The cancel button (when given) has index 0 and the others follow in order.
// A tap on a button tells the delegate which, then the alert goes away. The delegate is
// not owned; the alert deletes itself once dismissed.
class AlertView : public OverlayPanel
{
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    AlertViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(AlertViewDelegate *delegate) { m_delegate = delegate; }
    qint64 addButtonWithTitle(const QString &title);
    qint64 numberOfButtons() const { return qint64(m_buttons.size()); }
    QString buttonTitleAtIndex(qint64 index) const { return m_buttons.value(index); }
    // -1 without a cancel button.
    qint64 cancelButtonIndex() const { return m_cancelIndex; }
    qint64 firstOtherButtonIndex() const;

    void show();
    // What a tap on the button does: the delegate hears the click, then the dismissal.
    void clickButtonAtIndex(qint64 index);
    // Dismisses without a click (the delegate hears only the dismissal).
    void dismissWithClickedButtonIndex(qint64 index, bool animated);

    // The alerts on screen now, oldest first.
    static QList<AlertView *> visibleAlertViews();

protected:
    QRectF layoutPanel(const QSizeF &size) override;

private:
    QString m_title;
    QString m_message;
    AlertViewDelegate *m_delegate;
    QStringList m_buttons;
    qint64 m_cancelIndex = -1;
};

} // namespace ui
