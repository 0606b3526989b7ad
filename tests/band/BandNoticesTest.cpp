#include "band/BandNotices.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <QStringList>

// The band link's notices go to the shower installed at launch; with none they are logged.
using BandNoticesTest = TestWorld;

TEST_F(BandNoticesTest, ANoticeGoesToTheInstalledShowerOrToTheLog)
{
    QStringList shown;
    BandNotices::install([&shown](const QString &text) { shown << text; });
    LogCapture log;
    BandNotices::show(QStringLiteral("Anti-loss is on"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Anti-loss is on")});
    EXPECT_FALSE(log.contains(QStringLiteral("Anti-loss is on")));

    BandNotices::install({});
    BandNotices::show(QStringLiteral("Anti-loss is off"));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Band notice with no notice bar installed: Anti-loss is off")));
}
