#pragma once

#include "QZVRankingBoard.h"

#include "shell/base/BaseViewController.h"

#include <QString>

namespace ui {
class View;
}

// What both ranking screens do alike: the title with the share button, the orange header,
// the account check on appearing, the refresh decision after it, the request through the
// data-server wrapper and the reply applied to the screen's own board. Each screen names
// its operations and draws its board.
class RankingScreenBase : public BaseViewController
{
    Q_OBJECT
public:
    const QZVRankingBoard &board() const { return m_board; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void cleanRankingInfo() { m_board.cleanRankingInfo(); }
    static QVariantList deleteZeroStepsItems(const QVariant &items) { return QZVRankingBoard::deleteZeroStepsItems(items); }
    static void invalidRankingInfosFix(const QZVUserRankingInfoList &infos, const QZVUserRankingInfoPtr &accountInfo)
    {
        QZVRankingBoard::invalidRankingInfosFix(infos, accountInfo);
    }

    virtual void shareButtonTap() = 0;

protected:
    explicit RankingScreenBase(const QList<QPair<QString, QString>> &listAndOwnKeys);

    QZVRankingBoard &mutableBoard() { return m_board; }
    // Redraws the screen from the board.
    virtual void rankingsReload() = 0;
    // Sends the screen's message.
    virtual void rankingsRequest() = 0;
    // Applies a reply to the screen's message.
    virtual void rankingsApply(const QVariant &body) = 0;

    // The title and the share button in the navigation bar.
    void rankingNavigationBarItemsLoad(const char *titleKey);
    // The orange header with its picture, `width` wide.
    static ui::View *rankingHeaderView(double width);
    static double rankingHeaderHeight(double width);
    // Sends `messageCode` with no parameters of its own; the reply goes to rankingsApply
    // while the screen lives.
    void postRankingRequest(quint64 messageCode);
    // Applies a reply and tells the user how it went.
    void rankingReplyApply(const QVariant &body, const char *consoleLine);
    // Opens the ranking share card with one period's list, own entry and page.
    void rankingShareCardOpen(const QZVUserRankingInfoList &infos, const QZVUserRankingInfoPtr &own, quint64 tableViewIndex);

private:
    QZVRankingBoard m_board;
};
