#pragma once

#include "platform/ui/TableViewCell.h"


namespace ui {
class ImageView;
class Label;
}

// The day page's health-store card: the day's step total from the health store with a
// walking icon and a small pill naming the health store as the source.
class QZVHealthStepCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    explicit QZVHealthStepCell(const QString &reuseIdentifier = cellIdentifier());

    static double cellHeight() { return 100; }
    // The card is laid from the row's top to this far below cellHeight(). Our views clip
    // what lies outside them, so the day page gives the row that much more room: rowHeight().
    static double cardOverhang();
    static double rowHeight() { return cellHeight() + cardOverhang(); }
    static QString cellIdentifier() { return QStringLiteral("QZVHealthStepCell"); }

    quint64 stepCount() const { return m_stepCount; }
    void setStepCount(quint64 stepCount);

    ui::Label *stepLabel() const { return m_stepLabel; }
    ui::Label *sourceLabel() const { return m_sourceLabel; }
    ui::View *bottomView() const { return m_bottomView; }

protected:
    void layoutSubviews() override;

private:
    quint64 m_stepCount = 0;
    ui::View *m_lineView = nullptr;
    ui::View *m_bottomView = nullptr;
    ui::ImageView *m_bgView = nullptr;
    ui::ImageView *m_stepIcon = nullptr;
    ui::Label *m_stepLabel = nullptr;
    ui::ImageView *m_blueBar = nullptr;
    ui::Label *m_sourceLabel = nullptr;
};
