#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QVariant>

namespace ui {
class ImageView;
class Label;
class View;
}

// The person centre's favourite-sports row: its name and the icons of up to four favourite
// sports, filled from the right (the first favourite rightmost), over a half-point line.
class QZVFavouriteSportCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static const QString reuseIdentifier; // "favouriteSportCell"
    static constexpr double cellHeight = 50;
    static constexpr double iconSize = 30;

    // Filled from the profile's favourites when it has any.
    QZVFavouriteSportCell();

    ui::Label *favoriteSportLabel() const { return m_favoriteSportLabel; }
    ui::ImageView *firstSportIMG() const { return m_sportImageViews.value(0); }
    ui::ImageView *secondSportIMG() const { return m_sportImageViews.value(1); }
    ui::ImageView *thridSportIMG() const { return m_sportImageViews.value(2); }
    ui::ImageView *fourthSportIMG() const { return m_sportImageViews.value(3); }
    ui::View *cellContentView() const { return contentView(); }
    ui::View *lineView() const { return m_lineView; }
    double lineHeight() const { return m_lineHeight; }

    // Refills the four icons from a favourites text (sport type numbers joined by ","):
    // the i-th favourite goes to the view at position 3 - i; a view beyond the favourites,
    // or whose sport has no icon, is hidden; an empty text hides all four. A missing text
    // leaves the icons as they are (hidden in a new cell).
    void fillSportIcons(const QVariant &favouriteSports);

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_favoriteSportLabel = nullptr;
    QList<ui::ImageView *> m_sportImageViews;
    ui::View *m_lineView = nullptr;
    double m_lineHeight = 0;
};
