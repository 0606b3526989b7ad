/*
 * Lays out a header note and one white row holding a name, an explanation and a switch on the
 * scroll base view. The switch starts from the reconnection manager's flag, read once at load, and
 * each change is passed straight back to that manager.
 */
#include "QZVFindPhoneController.h"

#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

#include <QDebug>

namespace {

constexpr qint64 findPhoneBackgroundColour = 0xF4F3F3;
constexpr double headerHeight = 30;
constexpr double findPhoneHeaderFontSize = 12;
constexpr qint64 noteColour = 0xB2B2B2;
constexpr double textLeft = 17;
constexpr double rowHeight = 50;
constexpr double findPhoneNameFontSize = 15;
constexpr qint64 findPhoneNameColour = 0x323232;
constexpr double explainFontSize = 12;
constexpr qint64 findPhoneSwitchOnColour = 0xF47424;
constexpr double findPhoneSwitchRightInset = 25;
constexpr double findPhoneContentBottomMargin = 20;

// Returns a label already sized to its localized text, so callers can read its height to place it.
ui::Label *fittedLabel(const char *key, double fontSize, qint64 colour)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    label->setText(LocalizedString(QString::fromLatin1(key)));
    label->sizeToFit();
    return label;
}

} // namespace

void QZVFindPhoneController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(findPhoneBackgroundColour));
    localDataInitialize();
    setTitle(LocalizedString(QStringLiteral("me_findPhone")));
    subviewsLoad();
}

void QZVFindPhoneController::localDataInitialize()
{
    // The flag is read once, so a change made elsewhere later does not reach this screen's switch.
    m_isAllowConnectBackState = QZVBLERetrieveConnectManager::sharedManager()->isAllowConnectBackState();
}

void QZVFindPhoneController::subviewsLoad()
{
    const double width = view()->bounds().width();
    auto *header = new ui::View(QRectF(0, 0, width, headerHeight));
    header->setBackgroundColor(Qt::transparent);
    ui::Label *note = fittedLabel("me_finPhonePageTitleAlert", findPhoneHeaderFontSize, noteColour);
    note->setCenter(header->bounds().center());
    ViewGeometry::setLeft(note, textLeft);
    header->addSubview(note);
    baseView()->addSubview(header);

    // The row starts right under the 30-high header and is 50 high.
    m_rowView = new ui::View(QRectF(0, headerHeight, width, rowHeight));
    m_rowView->setBackgroundColor(Qt::white);
    m_nameLabel = fittedLabel("me_findPhone", findPhoneNameFontSize, findPhoneNameColour);
    m_explainLabel = fittedLabel("me_findPhonePageDetailExplain", explainFontSize, noteColour);
    // Name and explanation stacked with three equal gaps.
    const double gap = (rowHeight - ViewGeometry::height(m_nameLabel) - ViewGeometry::height(m_explainLabel)) / 3;
    ViewGeometry::setOrigin(m_nameLabel, QPointF(textLeft, gap));
    ViewGeometry::setOrigin(m_explainLabel, QPointF(textLeft, ViewGeometry::bottom(m_nameLabel) + gap));
    m_rowView->addSubview(m_nameLabel);
    m_rowView->addSubview(m_explainLabel);

    m_connectSwitchButton = new ui::Switch;
    m_connectSwitchButton->setOnTintColor(Hex::colorWithHex(findPhoneSwitchOnColour));
    m_connectSwitchButton->setOn(m_isAllowConnectBackState);
    // The switch is centred in the row for its vertical place, then its right edge is set 25 in
    // from the view's right edge.
    m_connectSwitchButton->setCenter(m_rowView->bounds().center());
    ViewGeometry::setRight(m_connectSwitchButton, width - findPhoneSwitchRightInset);
    m_connectSwitchButton->addTarget(ui::ValueChanged, [this] { connectSwitchButtonTap(); }, this);
    m_rowView->addSubview(m_connectSwitchButton);
    baseView()->addSubview(m_rowView);
    // The content ends 20 below the row, at 100.
    setBaseViewBaseHeight(m_rowView->frame().bottom() + findPhoneContentBottomMargin);
}

void QZVFindPhoneController::connectSwitchButtonTap()
{
    qDebug("switchButtonTap");
    // The switch's new state goes straight to the manager; this screen stores nothing itself.
    QZVBLERetrieveConnectManager::sharedManager()->setIsAllowConnectBackState(m_connectSwitchButton->on());
}
