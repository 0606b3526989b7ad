#pragma once

#include "platform/ui/TableViewCell.h"


namespace ui {
class ImageView;
class Label;
}

// A timeline row with a judgement text under a sun icon, built in code. No screen shows it
// yet; it has no data interface.
class QZVMainSportJudgementCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    explicit QZVMainSportJudgementCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                       const QString &reuseIdentifier = QString());

    static double cellHeight() { return 116; }

    ui::Label *timeLabel() const { return m_timeLabel; }
    ui::ImageView *timelineImageView() const { return m_timelineImageView; }
    ui::ImageView *mainView() const { return m_mainView; }
    ui::ImageView *sunIcon() const { return m_sunIcon; }
    ui::Label *judgementLabel() const { return m_judgementLabel; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_timeLabel = nullptr;
    ui::ImageView *m_timelineImageView = nullptr;
    ui::ImageView *m_mainView = nullptr;
    ui::ImageView *m_sunIcon = nullptr;
    ui::Label *m_judgementLabel = nullptr;
};
