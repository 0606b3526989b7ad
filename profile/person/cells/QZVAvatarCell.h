#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}

// The person centre's avatar row: its name on the left, the round avatar on the right.
class QZVAvatarCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "avatarCellCell"

    QZVAvatarCell();

    ui::ImageView *avatarImageView() const { return m_avatarImageView; }
    ui::Label *avatarLabel() const { return m_avatarLabel; }
    const ui::Image &avatarImage() const { return m_avatarImage; }
    void setAvatarImage(const ui::Image &image) { m_avatarImage = image; }

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_avatarImageView = nullptr;
    ui::Label *m_avatarLabel = nullptr;
    ui::Image m_avatarImage;
};
