#pragma once

#include <QObject>
#include <QPointer>

// A delegate held without owning it. When the delegate is also a QObject, the reference
// reads as none once that object is destroyed; any other delegate must unregister itself
// before it goes away.
template <typename Protocol>
class DelegateReference
{
public:
    Protocol *get() const { return m_watchesObject && !m_object ? nullptr : m_delegate; }

    void set(Protocol *delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
        m_watchesObject = !m_object.isNull();
    }

private:
    Protocol *m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_watchesObject = false;
};
