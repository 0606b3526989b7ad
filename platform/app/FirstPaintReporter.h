#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// For start-up measurements: with QZV_REPORT_FIRST_PAINT set, prints one line on the standard
// output once the window's first frame is drawn,
//     first paint: <steady clock in ns> window <width>x<height>
// and, when the variable is "quit", then quits the event loop as a user closing the program
// would. The steady clock is the system's monotonic one, so the program that started this
// one can subtract its own start time.
class FirstPaintReporter : public QObject
{
public:
    static void installIfRequested(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstPaintReporter(QWidget *window, bool quitAfterReport);
    bool paintsWindow(QObject *watched) const;
    void report();

    QPointer<QWidget> m_window;
    bool m_quitAfterReport = false;
    bool m_painted = false;
    bool m_reported = false;
};
