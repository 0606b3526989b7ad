#pragma once

#include <QString>

// Why a server request failed: the error text (the platform's description) and the
// address that failed.
struct NetworkRequestError {
    // The description of a request that got no answer in time.
    static constexpr const char *timedOutDescription = "The request timed out.";

    QString localizedDescription;
    QString failingURLString;

    bool isTimedOut() const { return localizedDescription == QLatin1String(timedOutDescription); }

    // The localisation key of the notice a screen shows for a failed data-server request:
    // "network_timeout" for a time-out, "network_error" for anything else.
    QString noticeKey() const
    {
        return isTimedOut() ? QStringLiteral("network_timeout") : QStringLiteral("network_error");
    }
};
