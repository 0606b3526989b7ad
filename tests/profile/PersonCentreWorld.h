#pragma once

#include "ProfileScreensWorld.h"

#include "peers/DataServerPeer.h"
#include "peers/FileServicePeer.h"

#include <QVariantMap>

class QZVPersonCenterViewController;
class QZVUserInfo;
namespace ui {
class TableViewCell;
class View;
}

// The person centre over a plain root screen, with the data server and the file service on
// loopback, the network reachable, and a profile stored as the test gives it. The clock
// starts on 2016-05-10.
class PersonCentreWorld : public ProfileScreensWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QZVUserInfo *profile();
    // Stores a profile: the values by property name ("username", "height", ...); an
    // "userID" logs an account in.
    static void storeProfile(const QVariantMap &values);
    // A usual profile: 30 years, 170 cm, 65.0 kg, male, target 10000, nickname "Lin".
    static QVariantMap usualProfile();
    static void setNetworkReachable(bool reachable);

    QZVPersonCenterViewController *openPersonCentre(bool sportTargetClick = false);
    ui::TableViewCell *cellAt(qint64 section, qint64 row);
    ui::View *headerOf(qint64 section);
    void tapHeader(qint64 section);
    void tapRow(qint64 section, qint64 row);
    void tapSave();
    // Taps the button of the alert on screen with the text of the key.
    void answerAlert(const char *buttonKey);
    // The messages that reached the data server with the code.
    QList<QVariantMap> uploads() const;
    // Runs the event loop (real time, at most 10 s) until the condition holds.
    template <typename Condition>
    static bool waitFor(Condition condition)
    {
        return waitForCondition(std::function<bool()>(condition));
    }
    static bool waitForCondition(const std::function<bool()> &condition);

    DataServerPeer dataServer;
    FileServicePeer fileService;
    QZVPersonCenterViewController *screen = nullptr;
};
