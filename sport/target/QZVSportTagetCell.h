#pragma once

#include "platform/ui/TableViewCell.h"


namespace ui {
class Button;
class Label;
}

// The person centre's step-target row: its name, the current target (written by the
// person centre) and four buttons: three preset targets and the custom one. The owner
// tags the buttons, handles their touches and keeps their selected state.
class QZVSportTagetCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "sportTagetCell"
    static constexpr double cellHeight = 96;

    QZVSportTagetCell();

    ui::Label *sportTagetLabel() const { return m_sportTagetLabel; }
    ui::Label *userSportTagetLabel() const { return m_userSportTagetLabel; }
    ui::Button *primaryButton() const { return m_primaryButton; }
    ui::Button *middleButton() const { return m_middleButton; }
    ui::Button *highButton() const { return m_highButton; }
    ui::Button *customButton() const { return m_customButton; }

protected:
    void layoutSubviews() override;

private:
    ui::Button *targetButton(const char *titleKey);

    ui::Label *m_sportTagetLabel = nullptr;
    ui::Label *m_userSportTagetLabel = nullptr;
    ui::Button *m_primaryButton = nullptr;
    ui::Button *m_middleButton = nullptr;
    ui::Button *m_highButton = nullptr;
    ui::Button *m_customButton = nullptr;
};
