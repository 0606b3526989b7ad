/*
 * Runs the bell picker. viewDidLoad reads the sound list, puts the own tune key 1 first, creates
 * the player for music.wav and builds the table; each viewWillAppear reads the stored row and
 * reloads. A touch moves the checkmark, stops the running preview and plays the row's sound: row 0
 * through the player, the others as system sounds by identifier. Leaving disposes the last system
 * sound and, only after a touch, stores the row and identifier before the base pop runs.
 */
#include "QZVChoseBellViewController.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "platform/Resources.h"
#include "platform/UserDefaults.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SystemSound.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/ShellFonts.h"

#include <QDebug>

namespace {

constexpr double textFontSize = 16;
const QString cellIdentifier = QStringLiteral("SectionsTableIdentifier");
// Key of the application's own tune; localDataInitialize forces it to row 0 and sets its name to
// the key itself.
const QString ownSoundKey = QStringLiteral("1");

// A key as a 32-bit identifier, or 0 when it is not a decimal number from 0 to INT32_MAX: key 1005
// gives 1005, an unreadable key gives 0.
qint32 soundIdentifier(const QString &key)
{
    return qint32(CheckedNumber::toInteger(key, "sound identifier", 0, std::numeric_limits<qint32>::max()).value_or(0));
}

} // namespace

const QString QZVChoseBellViewController::bellIndexKey = QStringLiteral("bellIndex");
const QString QZVChoseBellViewController::bellSoundIDKey = QStringLiteral("bellSoundID");
const QString QZVChoseBellViewController::soundListResource = QStringLiteral("data/Sound.plist");

QZVChoseBellViewController::QZVChoseBellViewController(const QString &soundListPath)
    : m_soundListPath(soundListPath)
{
}

QZVChoseBellViewController::~QZVChoseBellViewController() = default;

QMap<QString, QString> QZVChoseBellViewController::soundList(const QString &path)
{
    // An empty path reads the package resource, any other path that file; a list that cannot be
    // read gives an empty map.
    const std::optional<QVariant> list =
        path.isEmpty() ? PropertyList::fromResource(soundListResource) : PropertyList::fromFile(path);
    QMap<QString, QString> names;
    if (!list)
        return names;
    const QVariantMap map = list->toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Keys giving 0 are dropped, so every kept key has a positive identifier.
        if (soundIdentifier(it.key()) <= 0)
            continue; // logged; not a sound the phone can play
        names.insert(it.key(), it.value().toString());
    }
    return names;
}

void QZVChoseBellViewController::registerPackageSounds()
{
    const QMap<QString, QString> names = soundList(QString());
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        SystemSound::registerPackageSound(unsigned(soundIdentifier(it.key())), QStringLiteral("sound-%1.wav").arg(it.key()));
}

void QZVChoseBellViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Data comes first, so m_keys and the player exist before the table that reads them is made.
    localDataInitialize();
    setTitleText(LocalizedString(QStringLiteral("me_choseBell")));
    subviewsLoad();
}

void QZVChoseBellViewController::localDataInitialize()
{
    m_names = soundList(m_soundListPath);
    // With no sounds read, m_keys stays empty and the table has no rows, not even the own tune.
    if (!m_names.isEmpty()) {
        // QMap keeps its keys in text order, as compare: sorts them.
        m_keys = m_names.keys();
        // Keys 1005, 1 and 999 sort as 1, 1005, 999; removing and prepending key 1 puts it first,
        // and adds it when the list lacks it.
        m_keys.removeAll(ownSoundKey);
        m_keys.prepend(ownSoundKey);
        m_names.insert(ownSoundKey, ownSoundKey);
    }
    m_player = std::make_unique<SoundPlayer>(Resources::path(QStringLiteral("sounds/music.wav")));
}

void QZVChoseBellViewController::subviewsLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    m_tableView->setTableFooterView(new ui::View);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
}

void QZVChoseBellViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Reset first, so a missing stored value checks row 0 rather than a row from an earlier
    // appearance.
    m_bellIndex = 0;
    const QVariant stored = UserDefaults::standard().objectForKey(bellIndexKey);
    if (stored.isValid()) {
        // An unreadable or negative row is ignored: the first row is checked.
        m_bellIndex = CheckedNumber::toInteger(stored, "bellIndex", 0).value_or(0);
    }
    m_tableView->reloadData();
}

qint64 QZVChoseBellViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return m_keys.size();
}

ui::TableViewCell *QZVChoseBellViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                             const ui::IndexPath &indexPath)
{
    ui::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, cellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->textLabel()->setFont(ShellFonts::textFont(textFontSize));
    }
    // Set on every fill because cells are reused; a stored row past the list's end checks no row.
    cell->setAccessoryType(indexPath.row == m_bellIndex ? ui::TableViewCellAccessoryType::Checkmark
                                                        : ui::TableViewCellAccessoryType::None);
    // The label is BT_anti_lost_bell followed by the name, which for row 0 is its key, 1.
    cell->textLabel()->setText(LocalizedString(QStringLiteral("BT_anti_lost_bell")) +
                               m_names.value(m_keys.value(indexPath.row)));
    return cell;
}

double QZVChoseBellViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return rowHeight;
}

void QZVChoseBellViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                   const ui::IndexPath &indexPath)
{
    // Rows outside the keys are ignored before any state changes.
    if (indexPath.row < 0 || indexPath.row >= m_keys.size())
        return;
    // The old checkmark is cleared only through a cell the table returns for m_bellIndex.
    if (ui::TableViewCell *previous = tableView->cellForRowAtIndexPath(ui::IndexPath{0, m_bellIndex}))
        previous->setAccessoryType(ui::TableViewCellAccessoryType::None);
    if (ui::TableViewCell *touched = tableView->cellForRowAtIndexPath(indexPath))
        touched->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
    // The previous preview ends before the new one starts.
    if (m_soundID != 0)
        SystemSound::disposeSystemSound(unsigned(m_soundID));
    if (m_player->isPlaying())
        m_player->pause();
    const qint32 soundID = soundIdentifier(m_keys.at(indexPath.row));
    // Row 0 plays through the player, yet m_soundID still takes the identifier of key 1, which is
    // 1.
    if (indexPath.row == 0)
        m_player->play();
    else
        SystemSound::playSystemSound(unsigned(soundID));
    m_soundID = soundID;
    m_bellIndex = indexPath.row;
    // Marks a choice for popBackEventWillHappen to store.
    m_touched = true;
}

void QZVChoseBellViewController::popBackEventWillHappen()
{
    if (m_soundID != 0)
        SystemSound::disposeSystemSound(unsigned(m_soundID));
    // Leaving without a touch keeps the stored choice: storing the untouched sound (0)
    // would part the stored sound from the checked row.
    if (m_touched) {
        // Stored before the pop: the screen below reads the choice as it appears.
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setInteger(m_bellIndex, bellIndexKey);
        defaults.setInteger(m_soundID, bellSoundIDKey);
        defaults.synchronize();
    }
    BaseViewController::popBackEventWillHappen();
}
