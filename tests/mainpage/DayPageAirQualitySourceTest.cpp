#include "DayPageTestSupport.h"

#include "mainpage/DayAirQualitySource.h"
#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "mainpage/cells/QZVMainPageDateInfoHeaderView.h"

namespace {

// An air-quality source that records what the pages ask and answers when told to.
struct AskedSource : DayAirQualitySource {
    explicit AskedSource(Listener listener, QStringList *asked, QVariantMap *cache)
        : m_listener(std::move(listener))
        , m_asked(asked)
        , m_cache(cache)
    {
        listeners().append(&m_listener);
    }
    ~AskedSource() override { listeners().removeAll(&m_listener); }
    void weatherDescription(const QString &dayKey) override { m_asked->append(dayKey); }
    QVariantMap weatherFileInfosDic() const override { return *m_cache; }
    static QList<Listener *> &listeners()
    {
        static QList<Listener *> all;
        return all;
    }
    Listener m_listener;
    QStringList *m_asked;
    QVariantMap *m_cache;
};

class DayPageAskTest : public DayPageTest
{
protected:
    void SetUp() override
    {
        DayPageTest::SetUp();
        DayAirQualitySource::setFactory([this](DayAirQualitySource::Listener listener) {
            return std::make_unique<AskedSource>(std::move(listener), &asked, &cache);
        });
    }
    void TearDown() override
    {
        DayPageTest::TearDown();
        DayAirQualitySource::setFactory({});
    }
    QStringList asked;
    QVariantMap cache;
};

} // namespace

// A page asks for today's air once when it is made; re-dated to today from another day it
// asks again, and a reload on the same day asks nothing.
TEST_F(DayPageAskTest, PageAsksForTodayWhenMadeAndWhenRedatedToToday)
{
    showPage(today());
    EXPECT_EQ(asked, QStringList{QStringLiteral("20160510")});
    page->reloadData();
    settle();
    EXPECT_EQ(asked.size(), 1);

    page->setDateTimeStamp(day(2016, 5, 9));
    settle();
    EXPECT_EQ(asked.size(), 1); // a past day is read from the cache only
    page->setDateTimeStamp(today());
    settle();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("20160510"), QStringLiteral("20160510")}));
    EXPECT_EQ(page->dateInfoHeaderView()->weatherLabel()->text(), LocalizedString(QStringLiteral("no_pm2_5")));

    // The answer: the source holds today's entry and tells the page.
    cache.insert(QStringLiteral("20160510"), 35);
    for (DayAirQualitySource::Listener *listener : AskedSource::listeners())
        (*listener)(QStringLiteral("20160510"));
    settle();
    EXPECT_EQ(page->dateInfoHeaderView()->weatherLabel()->text(), LocalizedString(QStringLiteral("excellent_in")));
}

// Day loads end a running pull-to-refresh; the air-quality answer reloads the table alone.
TEST_F(DayPageAskTest, ReloadEndsRefreshingButTheAirQualityAnswerDoesNot)
{
    showPage(today());
    auto *refresh = new ui::RefreshControl;
    page->tableView()->setRefreshControl(refresh);
    refresh->beginRefreshing();
    for (DayAirQualitySource::Listener *listener : AskedSource::listeners())
        (*listener)(QStringLiteral("20160510"));
    settle();
    EXPECT_TRUE(refresh->isRefreshing());
    page->setDateTimeStamp(today());
    settle();
    EXPECT_FALSE(refresh->isRefreshing());
}
