#pragma once

#include "datacentre/ranking/QZVUserRankingInfo.h"
#include "platform/ui/Image.h"

#include <QString>

#include <functional>
#include <optional>

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}
class BOAvatarView;

// The red title of both share cards: the title picture, the ribbon, the close button, the
// date, the place (or, on a day card, the nickname) on the ribbon, the nickname above it,
// and the user's avatar inside its frame.
class QZVShareCardHeader
{
public:
    struct Content {
        QString dateText;
        // Ranking cards: the place, none for no place. Day cards show the nickname there.
        bool showsPlace = true;
        std::optional<qint64> place;
        QString userName;
        ui::Image photoDecorateImage;
        std::function<void()> closeAction;
    };

    // The own entry's place; none without an entry or at place 0.
    static std::optional<qint64> placeOf(const QZVUserRankingInfoPtr &entry);
    // The avatar frame: gold, silver and bronze for places 1 to 3, else the plain one.
    static ui::Image photoDecorateImageForPlace(std::optional<qint64> place);
    // The period badge of a ranking page (0 day, 1 seven days, 2 month), named through
    // the localisation.
    static ui::Image rankingDateImageForIndex(quint64 tableViewIndex);

    // Builds the header `width` wide; the caller adds titleView() to its content.
    QZVShareCardHeader(double width, const Content &content);

    ui::View *titleView() const { return m_titleView; }
    ui::Button *closeButton() const { return m_closeButton; }
    ui::ImageView *rankingDecorateView() const { return m_rankingDecorateView; }
    ui::Label *dateLabel() const { return m_dateLabel; }
    ui::Label *placeLabel() const { return m_placeLabel; }
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::ImageView *photoDecorateView() const { return m_photoDecorateView; }
    BOAvatarView *avatarView() const { return m_avatarView; }

    // The period badge at the header's bottom-right corner.
    ui::ImageView *addRankingDateImage(const ui::Image &image);
    // A 50-point arrow button on the header.
    ui::Button *addArrowButton(const QRectF &frame, bool pointsLeft, std::function<void()> action);

private:
    void avatarLoad();

    ui::View *m_titleView = nullptr;
    ui::Button *m_closeButton = nullptr;
    ui::ImageView *m_rankingDecorateView = nullptr;
    ui::Label *m_dateLabel = nullptr;
    ui::Label *m_placeLabel = nullptr;
    ui::Label *m_nameLabel = nullptr;
    ui::ImageView *m_photoDecorateView = nullptr;
    BOAvatarView *m_avatarView = nullptr;
};
