#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class Label;
class View;
}

// The person centre's sex row: its name and the two buttons male and female; the owner
// keeps which one is selected.
class QZVSexCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "sexCell"

    QZVSexCell();

    ui::View *cellContentView() const { return contentView(); }
    ui::Button *boyButton() const { return m_boyButton; }
    ui::Button *girlButton() const { return m_girlButton; }
    ui::Label *sexLabel() const { return m_sexLabel; }
    ui::View *lineView() const { return m_lineView; }
    double lineHeight() const { return m_lineHeight; }

protected:
    void layoutSubviews() override;

private:
    ui::Button *sexButton(const char *titleKey);

    ui::Button *m_boyButton = nullptr;
    ui::Button *m_girlButton = nullptr;
    ui::Label *m_sexLabel = nullptr;
    ui::View *m_lineView = nullptr;
    double m_lineHeight = 0;
};
