#pragma once

#include <QString>

// Who hears the nickname the user leaves the nickname editor with; optional.
class QZVNicknameEditControllerDelegate
{
public:
    virtual ~QZVNicknameEditControllerDelegate() = default;
    virtual void nicknameEditComplete(const QString &nickname) { (void)nickname; }
};
