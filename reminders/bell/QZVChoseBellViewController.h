#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/base/BaseViewController.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class SoundPlayer;
namespace ui {
class TableView;
}

// Chooses the sound of the anti-loss alarm: the application's own tune first, then the
// system sounds of the package's sound list. A touch previews the row's sound; leaving
// stores the row ("bellIndex") and its sound ("bellSoundID").
class QZVChoseBellViewController : public BaseViewController, public ui::TableViewDataSource,
                                   public ui::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double rowHeight = 60;
    static const QString bellIndexKey;
    static const QString bellSoundIDKey;
    // The package's sound list: system sound identifiers (decimal texts) to names.
    static const QString soundListResource;

    // `soundListPath`: a sound list file to read instead of the package's (tests).
    explicit QZVChoseBellViewController(const QString &soundListPath = QString());
    ~QZVChoseBellViewController() override;

    // Gives every identifier of the package's sound list the package tone that stands in
    // for it on a desktop ("sound-1005.wav").
    static void registerPackageSounds();

    ui::TableView *tableView() const { return m_tableView; }
    const QStringList &keys() const { return m_keys; }
    qint32 soundID() const { return m_soundID; }
    qint64 bellIndex() const { return m_bellIndex; }
    SoundPlayer *player() const { return m_player.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void popBackEventWillHappen() override;

    qint64 tableViewNumberOfRowsInSection(ui::TableView *tableView, qint64 section) override;
    ui::TableViewCell *tableViewCellForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath) override;

private:
    void localDataInitialize();
    void subviewsLoad();
    static QMap<QString, QString> soundList(const QString &path);

    QString m_soundListPath;
    ui::TableView *m_tableView = nullptr;
    QMap<QString, QString> m_names;
    QStringList m_keys;
    qint32 m_soundID = 0;
    qint64 m_bellIndex = 0;
    bool m_touched = false;
    std::unique_ptr<SoundPlayer> m_player;
};
