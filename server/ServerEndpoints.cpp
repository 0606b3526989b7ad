/*
 * Gives each server's base address through Environment::endpoint, which is passed the environment
 * variable that can point it elsewhere and the built-in default.
 */
#include "ServerEndpoints.h"

#include "platform/Environment.h"

namespace ServerEndpoints {

QString dataServerUrl()
{
    return Environment::endpoint("QZV_DATA_SERVER_URL", QStringLiteral("http://data.qzvband.example:2761"));
}

QString accountServerUrl()
{
    // This default ends with a slash because account paths are appended directly.
    return Environment::endpoint("QZV_ACCOUNT_SERVER_URL", QStringLiteral("http://account.qzvband.example:7892/"));
}

QString fileServiceUrl()
{
    return Environment::endpoint("QZV_FILE_SERVICE_URL", QStringLiteral("http://data.qzvband.example:8080"));
}

QString weatherServiceUrl()
{
    return Environment::endpoint("QZV_WEATHER_SERVICE_URL", QStringLiteral("http://weather.qzvband.example:8080"));
}

} // namespace ServerEndpoints
