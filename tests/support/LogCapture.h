#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the console lines written while it lives (qDebug, qInfo, qWarning, ...), so a
// test can check the system's own log texts. Lines still reach the previous handler.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    bool contains(const QString &text) const; // some line contains the text
    int count(const QString &text) const;     // lines containing the text
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous = nullptr;
    LogCapture *m_outer = nullptr;
    QStringList m_lines;
};
