#pragma once

#include "DfuWorld.h"

#include "peers/FirmwareFilePeer.h"

#include <QString>

#include <memory>

class QZVOrskDfuViewController;

// The Orsk firmware update screen over a root screen, with the firmware file peer serving
// the sample image (HEX and binary) and its init packet.
class OrskDfuScreenWorld : public DfuWorld
{
protected:
    void SetUp() override;

    // Opens the screen through the seam the Me page uses and closes the tips alert.
    QZVOrskDfuViewController *openScreen(const QString &imageUrl, const QString &initUrl);
    QString sampleUrl(const char *path) const { return files->url(QString::fromLatin1(path)); }
    // With the screen shown (the reconnection manager resting), the band restarts into its
    // loader and is linked there, as an interrupted update leaves it.
    bool linkLoaderUnderScreen();
    // Taps the round button and waits (real time) until the downloads are over.
    bool downloadWith(QZVOrskDfuViewController *screen);
    // Downloads the sample and waits out the spin: the screen is ready to update.
    bool makeReady(QZVOrskDfuViewController *screen);
    // Runs the exchange in virtual time until the state is reached.
    bool advanceUntilState(QZVOrskDfuViewController *screen, qint64 state, double limit = 60);
    static void dismissAlerts();
    static QString alertMessage();

    std::unique_ptr<FirmwareFilePeer> files;
    QZVOrskDfuViewController *screen = nullptr;
};
