#pragma once

#include "mainpage/cells/QZVFeelingImageViewTapDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

class DayAirQualitySource;
class MoodPhotoLibrary;
class QZVMainPageDateInfoHeaderView;
class QZVMainPageTableViewDelegate;

namespace ui {
class Control;
class TableView;
}

// One day of the main page: the day header, the summary row, the health-store card and one
// row per weight, sport and mood record of the day, user entries latest first and then the
// band's step segments. The main page keeps three of them side by side and re-dates them
// with setDateTimeStamp; record-row taps go to its delegate, a mood photo tap opens the
// photo full screen.
class QZVMainPageTableView : public ui::View,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public QZVFeelingImageViewTapDelegate
{
    Q_OBJECT
public:
    static constexpr double sectionFooterHeight = 50;
    static constexpr double sportRowHeight = 75;
    static constexpr double weightRowHeight = 95;
    static constexpr double gpsRowHeight = 140;

    explicit QZVMainPageTableView(const QRectF &frame);
    ~QZVMainPageTableView() override;

    qint64 dateTimeStamp() const { return m_dateTimeStamp; }
    // A day's start (local midnight); loads the whole day.
    void setDateTimeStamp(qint64 dayStart);
    const QList<QZVMainPageRecordedInfo> &recordedInfos() const { return m_recordedInfos; }
    const QVariantList &dailyStepInfos() const { return m_dailyStepInfos; }
    const QStringList &weights() const { return m_weights; }
    quint64 stepCount() const { return m_stepCount; }
    ui::TableView *tableView() const { return m_tableView; }
    QZVMainPageDateInfoHeaderView *dateInfoHeaderView();
    ui::Control *maskView() const;
    QZVMainPageTableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVMainPageTableViewDelegate *delegate) { m_delegate = delegate; }

    // Reloads the table and ends a running pull-to-refresh.
    void reloadData();
    // Asks the health store for the day's steps and stores and shows a changed count.
    void refreshHealthStepInfo();
    // The air-quality source holds the entry of the day key.
    void weatherInfoDescription(const QString &dayKey);
    // The air-quality text of a cache entry; none for no entry or one that is no number.
    static std::optional<QString> weatherDescriptionWithAqi(const QVariant &entry);
    // Drops the later of band step segments with equal start and step count, in place.
    static QList<QZVMainPageRecordedInfo> &deleteDuplicateRecordInfoInArray(QList<QZVMainPageRecordedInfo> &segments);

    // Row heights in a page of width `width`.
    static double summaryRowHeight(const QVariantList &dailyStepInfos, double width);
    static double feelingRowHeight(const QZVMainPageRecordedInfo &record, double width);

    void feelingImageViewTap(const QUrl &assetURL) override;
    void maskViewTap();

    // Table data source and delegate.
    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    double tableViewHeightForFooterInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section) override;
    ui::View *tableViewViewForFooterInSection(ui::TableView *tableView, qint64 section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void tableViewLoad();
    void weatherInfoLoad();
    void fillHeader();
    void fillAirQuality();
    ui::TableViewCell *dequeueCell(const QString &identifier);
    void showFullScreenPhoto(const ui::Image &image);

    qint64 m_dateTimeStamp = 0;
    QList<QZVMainPageRecordedInfo> m_recordedInfos;
    QVariantList m_dailyStepInfos;
    QStringList m_weights;
    quint64 m_stepCount = 0;
    ui::TableView *m_tableView = nullptr;
    QPointer<QZVMainPageDateInfoHeaderView> m_dateInfoHeaderView;
    std::unique_ptr<DayAirQualitySource> m_weatherInfo;
    std::unique_ptr<MoodPhotoLibrary> m_library;
    QPointer<ui::Control> m_maskView;
    quint64 m_photoRequest = 0;
    qint64 m_airQualityDay = 0; // the day the air-quality line was last filled for
    QZVMainPageTableViewDelegate *m_delegate = nullptr;
};
