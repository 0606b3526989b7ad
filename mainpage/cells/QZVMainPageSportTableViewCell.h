#pragma once

#include "RecordLineStyle.h"

#include "platform/ui/TableViewCell.h"
#include "store/model/QZVMainPageRecordedInfo.h"


#include <optional>

class RecordCardView;

namespace ui {
class ImageView;
class Label;
}

// A record row of a band step segment or of a sport the user entered: the time span, the
// sport's icon and one styled line of figures.
class QZVMainPageSportTableViewCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr char cellReuseIdentifier[] = "SportCell";

    explicit QZVMainPageSportTableViewCell(const QString &reuseIdentifier = QString::fromLatin1(cellReuseIdentifier));

    const std::optional<QZVMainPageRecordedInfo> &sportRecordedInfo() const { return m_sportRecordedInfo; }
    void setSportRecordedInfo(const QZVMainPageRecordedInfo &record);
    void updateUI();

    ui::Label *timeLabel() const;
    ui::ImageView *sportTypeImageView() const { return m_sportTypeImageView; }
    ui::Label *sportLabel() const { return m_sportLabel; }

protected:
    void layoutSubviews() override;

private:
    std::optional<QZVMainPageRecordedInfo> m_sportRecordedInfo;
    QString m_line;
    QList<RecordLineStyle::Range> m_figures;
    RecordCardView *m_card = nullptr;
    ui::ImageView *m_sportTypeImageView = nullptr;
    ui::Label *m_sportLabel = nullptr;
};
