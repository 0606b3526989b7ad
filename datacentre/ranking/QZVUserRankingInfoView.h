#pragma once

#include "QZVUserRankingInfo.h"

#include "platform/ui/View.h"

#include <QFont>

namespace ui {
class ImageView;
class Label;
}

// The account's own entry as a bar on light yellow: place, round avatar, nickname and step
// count, or "no_record_to_rank" over everything when there is no own entry.
class QZVUserRankingInfoView : public ui::View
{
    Q_OBJECT
public:
    explicit QZVUserRankingInfoView(const QRectF &frame);

    QZVUserRankingInfoPtr rankingInfo() const { return m_rankingInfo; }
    void setRankingInfo(const QZVUserRankingInfoPtr &info);

    ui::Label *indexLabel() const { return m_indexLabel; }
    ui::ImageView *avatarView() const { return m_avatarView; }
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::Label *stepLabel() const { return m_stepLabel; }
    ui::Label *emptyStateLabel() const { return m_emptyStateLabel; }

private:
    QZVUserRankingInfoPtr m_rankingInfo;
    ui::Label *m_indexLabel = nullptr;
    ui::ImageView *m_avatarView = nullptr;
    ui::Label *m_nameLabel = nullptr;
    QFont m_nameFont; // the name's own size, before fitting
    ui::Label *m_stepLabel = nullptr;
    ui::Label *m_emptyStateLabel = nullptr;
};
