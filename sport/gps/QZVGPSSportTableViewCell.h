#pragma once

#include "platform/ui/TableViewCell.h"
#include "shell/screens/QZVGPSSportCellRecordReceiver.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QUrl>

#include <memory>
#include <optional>

class AssetsLibrary;
class Asset;
namespace ui {
class ImageView;
class Label;
}

// The main page's card of one GPS workout: the route picture from the photo album on the
// left, and beside it the time span, the start and end addresses, the distance and the
// calories. A picture the album no longer has shows a load-fail picture with a caption.
class QZVGPSSportTableViewCell : public ui::TableViewCell, public QZVGPSSportCellRecordReceiver
{
    Q_OBJECT
public:
    QZVGPSSportTableViewCell();
    ~QZVGPSSportTableViewCell() override;

    void setGPSRecordedInfo(const QZVMainPageRecordedInfo &record) override;
    const std::optional<QZVMainPageRecordedInfo> &GPSRecordedInfo() const { return m_GPSRecordedInfo; }
    void updateUI();

    ui::ImageView *mapImageView() const { return m_mapImageView; }
    ui::Label *GPSTimeLabel() const { return m_GPSTimeLabel; }
    ui::Label *GPSStartLocationLabel() const { return m_GPSStartLocationLabel; }
    ui::Label *GPSEndLocationLabel() const { return m_GPSEndLocationLabel; }
    ui::Label *GPSDistanceLabel() const { return m_GPSDistanceLabel; }
    ui::Label *GPSCalorieLabel() const { return m_GPSCalorieLabel; }
    ui::Label *label() const { return m_label; }
    QUrl assetURL() const { return m_assetURL; }

private:
    void awakeFromNib();
    // A line of the text column right of the picture.
    QRectF textPlace(double top, double height) const;
    void pictureLoad();
    void assetFound(const QUrl &url, const std::optional<Asset> &asset);

    std::optional<QZVMainPageRecordedInfo> m_GPSRecordedInfo;
    std::unique_ptr<AssetsLibrary> m_library;
    QUrl m_assetURL;
    ui::ImageView *m_mapImageView = nullptr;
    ui::Label *m_GPSTimeLabel = nullptr;
    ui::Label *m_GPSStartLocationLabel = nullptr;
    ui::Label *m_GPSEndLocationLabel = nullptr;
    ui::Label *m_GPSDistanceLabel = nullptr;
    ui::Label *m_GPSCalorieLabel = nullptr;
    ui::Label *m_label = nullptr; // the picture's failure caption
};
