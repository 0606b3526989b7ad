#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
}

// The person centre's last row: one wide button that logs in or out (the owner sets its
// title and pictures).
class QZVAccountCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "AccountCell"

    QZVAccountCell();

    ui::Button *loginButton() const { return m_loginButton; }

protected:
    void layoutSubviews() override;

private:
    ui::Button *m_loginButton = nullptr;
};
