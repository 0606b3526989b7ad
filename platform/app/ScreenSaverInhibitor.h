#pragma once

#include <QObject>

// Keeps the desktop's screen saver and screen lock away while asked to, through the
// freedesktop screen-saver interface on the session bus. Where the desktop offers no such
// interface (or there is no session bus), asking does nothing beyond a log line.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    void setInhibited(bool inhibited);
    bool isInhibited() const { return m_wanted; }

private:
    void inhibit();
    void release();

    bool m_wanted = false;
    bool m_pending = false; // an Inhibit call is on its way
    quint32 m_cookie = 0;   // 0: the bus holds no inhibition of ours
};
