#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
class View;
}

// The person centre's nickname row: its name on the left, the nickname on the right.
class QZVNickNameCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "nickNameCell"

    QZVNickNameCell();

    ui::Label *userNameLabel() const { return m_userNameLabel; }
    ui::Label *nickNameLabel() const { return m_nickNameLabel; }
    ui::View *lineView() const { return m_lineView; }
    double lineHeight() const { return m_lineHeight; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_userNameLabel = nullptr;
    ui::Label *m_nickNameLabel = nullptr;
    ui::View *m_lineView = nullptr;
    double m_lineHeight = 0;
};
