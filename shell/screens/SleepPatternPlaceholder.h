#pragma once

#include "shell/tabbar/PlaceholderScreen.h"

#include <QPointer>

class QZVSleepPatternViewControllerDelegate;

// The sleep screen until it is built. Its back button tells the delegate the day it was
// opened with, as the sleep screen does when the user leaves it.
class SleepPatternPlaceholder : public PlaceholderScreen
{
    Q_OBJECT
public:
    SleepPatternPlaceholder(QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage);

    qint64 dateBeginningTimeStamp() const { return m_dateBeginningTimeStamp; }
    QZVSleepPatternViewControllerDelegate *delegate() const;

    void popBackEventWillHappen() override;

private:
    QZVSleepPatternViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject; // goes empty when a delegate that is a QObject goes
    bool m_delegateTracked = false;
    qint64 m_dateBeginningTimeStamp = 0;
};
