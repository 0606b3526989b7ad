#pragma once

#include "HealthQuantityType.h"

#include <QString>

#include <functional>

// A standing query that fires every time samples of its type are added to the store.
// Its handler runs on the store's own thread; `error` is empty unless the store could not
// set the observation up.
class HealthObserverQuery
{
public:
    using UpdateHandler = std::function<void(const QString &error)>;

    HealthObserverQuery(const HealthQuantityType &sampleType, UpdateHandler updateHandler)
        : m_sampleType(sampleType)
        , m_updateHandler(std::move(updateHandler))
    {
    }

    const HealthQuantityType &sampleType() const { return m_sampleType; }
    const UpdateHandler &updateHandler() const { return m_updateHandler; }

private:
    HealthQuantityType m_sampleType;
    UpdateHandler m_updateHandler;
};
