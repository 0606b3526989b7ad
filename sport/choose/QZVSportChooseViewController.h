#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <memory>

namespace ui {
class TableView;
}
class QZVSportChooseViewControllerDelegate;
class QZVSportTypeInfo;

// Every sport kind of the catalogue, one row each. Single mode: a tap reports the kind and
// the chooser leaves a moment later. Favourites mode: taps mark up to four kinds, reported
// when the user leaves.
class QZVSportChooseViewController : public BaseViewController, public ui::TableViewDataSource,
                                     public ui::TableViewDelegate, public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 favouriteLimit = 4;
    static constexpr double singleModeLeaveDelay = 0.25;

    QZVSportChooseViewController() = default;

    bool isToChooseFavoriteSport() const { return m_isToChooseFavoriteSport; }
    void setIsToChooseFavoriteSport(bool favourites) { m_isToChooseFavoriteSport = favourites; }
    // The kinds selected at opening: each element a QZVSportTypeInfo or a type number.
    void setCurrentSelectedSports(const QVariantList &sports) { m_currentSelectedSports = sports; }
    QZVSportChooseViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVSportChooseViewControllerDelegate *delegate) { m_delegate = delegate; }
    const QList<std::shared_ptr<QZVSportTypeInfo>> &sportTypeInfos() const { return m_sportTypeInfos; }
    const QList<std::shared_ptr<QZVSportTypeInfo>> &selectedSports() const { return m_selectedSports; }
    ui::TableView *tableView() const { return m_tableView; }

    // The row of a kind in catalogue order; 0 for a kind the catalogue lacks.
    qint64 rowOfSport(const QZVSportTypeInfo &sport) const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void popBackEventWillHappen() override;

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

private:
    void localDataInitialize();
    void tableViewLoad();
    void selectOneInfo(const std::shared_ptr<QZVSportTypeInfo> &sport);
    bool isSelected(const QZVSportTypeInfo &sport) const;
    void reloadRowOfSport(const QZVSportTypeInfo &sport);
    void report(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports);
    void leave();

    bool m_isToChooseFavoriteSport = false;
    QVariantList m_currentSelectedSports;
    QZVSportChooseViewControllerDelegate *m_delegate = nullptr;
    QList<std::shared_ptr<QZVSportTypeInfo>> m_sportTypeInfos;
    QList<std::shared_ptr<QZVSportTypeInfo>> m_selectedSports;
    QPointer<ui::TableView> m_tableView;
};
