#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
class View;
}

// The person centre's delivery-address row: a fixed label on a white band; a tap opens the
// address editor.
class QZVAddressCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "addressCell"

    QZVAddressCell();

    ui::View *cellContentView() const { return m_cellContentView; }
    ui::Label *addressLabel() const { return m_addressLabel; }
    double lineHeight() const { return m_lineHeight; }

protected:
    void layoutSubviews() override;

private:
    ui::View *m_cellContentView = nullptr;
    ui::Label *m_addressLabel = nullptr;
    ui::View *m_lineView = nullptr;
    double m_lineHeight = 0;
};
