#include "ServerEndpoints.h"

#include "platform/Environment.h"

namespace ServerEndpoints {

QString dataServerUrl()
{
    return Environment::endpoint("QZV_DATA_SERVER_URL", QStringLiteral("http://data.qzvband.example:2761"));
}

QString accountServerUrl()
{
    return Environment::endpoint("QZV_ACCOUNT_SERVER_URL", QStringLiteral("http://account.qzvband.example:7892/"));
}

} // namespace ServerEndpoints
