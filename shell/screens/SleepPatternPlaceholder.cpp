/*
 * A placeholder sleep screen that keeps its delegate as a raw pointer, plus a QPointer to it when
 * the delegate is also a QObject. Going back first reports the day it was opened with to the
 * delegate, if there is one, and then pops without animation.
 */
#include "SleepPatternPlaceholder.h"

#include "platform/ui/NavigationController.h"
#include "shell/screens/QZVSleepPatternViewControllerDelegate.h"

SleepPatternPlaceholder::SleepPatternPlaceholder(QZVSleepPatternViewControllerDelegate *delegate,
                                                 qint64 dateBeginningMainPage)
    : PlaceholderScreen(QStringLiteral("sleep"))
    , m_delegate(delegate)
    , m_delegateObject(dynamic_cast<QObject *>(delegate))
    , m_delegateTracked(!m_delegateObject.isNull())
    , m_dateBeginningTimeStamp(dateBeginningMainPage)
{
}

QZVSleepPatternViewControllerDelegate *SleepPatternPlaceholder::delegate() const
{
    // m_delegateTracked separates a destroyed QObject delegate from one that never was a QObject,
    // since both leave the QPointer null. Only the first case yields nullptr.
    return m_delegateTracked && m_delegateObject.isNull() ? nullptr : m_delegate;
}

void SleepPatternPlaceholder::popBackEventWillHappen()
{
    if (QZVSleepPatternViewControllerDelegate *listener = delegate())
        listener->sleepPatternViewControllerElementChange(this, m_dateBeginningTimeStamp);
    if (ui::NavigationController *navigation = navigationController())
        navigation->popViewController(false);
}
