#pragma once

#include <QString>

// A failure of the photo album (the phone's assets-library error domain and codes).
struct AssetsLibraryError
{
    enum Code : qint64 {
        UnknownError = -1,
        WriteFailedError = -3301,
        WriteInvalidDataError = -3303,
        DataUnavailableError = -3310,
        AccessUserDeniedError = -3311,
    };

    qint64 code = UnknownError;
    QString localizedDescription;

    // "Error Domain=ALAssetsLibraryErrorDomain Code=-3311 "User denied access"", as logged.
    QString description() const
    {
        return QStringLiteral("Error Domain=ALAssetsLibraryErrorDomain Code=%1 \"%2\"").arg(code).arg(localizedDescription);
    }
};
