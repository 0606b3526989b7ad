#pragma once

#include <QString>

// Who hears the signature the user leaves the signature editor with; optional.
class QZVSignatureEditControllerDelegate
{
public:
    virtual ~QZVSignatureEditControllerDelegate() = default;
    virtual void signatureEditComplete(const QString &signature) { (void)signature; }
};
