#pragma once

#include <QObject>
#include <QPointer>

// A non-owning reference to an observer. When the observer is also a QObject (screens
// are), the reference reads as none once it is destroyed, so a screen that forgets to
// clear itself is never called after it is gone.
template <typename Observer>
class WeakObserver
{
public:
    Observer *get() const { return m_tracked && !m_object ? nullptr : m_pointer; }
    void set(Observer *observer)
    {
        m_pointer = observer;
        m_object = dynamic_cast<QObject *>(observer);
        m_tracked = m_object != nullptr;
    }

private:
    Observer *m_pointer = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};
