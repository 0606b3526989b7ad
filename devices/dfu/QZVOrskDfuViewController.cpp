#include "QZVOrskDfuViewController.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceInfoOrskAssistor.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "band/retrieve/QZVBLERetrieveConnectManager.h"
#include "platform/Localization.h"
#include "platform/app/Application.h"
#include "platform/net/URLConnection.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "shell/ShellFonts.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/views/QZVSpinIconView.h"
#include "store/helpers/BOOnceTimer.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr qint64 accentColour = 0xF47427;
constexpr double exitButtonFontSize = 15;
constexpr double exitButtonRightInset = 16;
constexpr double exitButtonTop = 34;
constexpr qint64 exitButtonPressedColour = 0xD3D3D3;
constexpr double titleFontSize = 23;
constexpr double titleTop = 76;
constexpr double noteFontSize = 12;
constexpr double noteAlpha = 0.5;
constexpr double noteSideMargins = 40;
constexpr double noteGap = 12;
constexpr double roundButtonSide = 166;
constexpr double roundButtonCentreFraction = 4.0 / 7.0;
constexpr double gaugeExtraRadius = 7;
constexpr double gaugeTrackAlpha = 0.5;
constexpr double gaugeLineWidth = 2;
constexpr double infoFontSize = 15;
constexpr double infoSideMargins = 20;
constexpr double infoGap = 20;
constexpr int arrowFrames = 8;
constexpr double arrowAnimationDuration = 1.5;
constexpr double spinDuration = 1.0;
constexpr double spinDelay = 0.5;

// What each state shows: the text key, the icon (none hides it) and the animation.
enum class Animation { None, DownloadArrows, UpgradeArrows };
struct StateLook {
    const char *name;
    const char *textKey;
    const char *iconName;
    Animation animation;
};
const StateLook stateLooks[] = {
    {"BLEDfuStateNone", "me_dfu_pressToDownloadFirmware", "me_dfuDownArrow", Animation::None},
    {"BLEDfuStateDownloading", "me_dfu_downloadingStart", nullptr, Animation::DownloadArrows},
    {"BLEDfuStateDownloadComplete", "me_dfu_downloadComplete", "me_dfuCheck", Animation::None},
    {"BLEDfuStateDownloadFailed", "me_dfu_downloadFailed", "me_dfuRefresh", Animation::None},
    {"BLEDfuStateUpgradeReady", "me_dfu_downloadComplete", "me_dfuUpArrow1", Animation::None},
    {"BLEDfuStateUpgradePreparing", "me_dfu_upgradePreparing", nullptr, Animation::UpgradeArrows},
    {"BLEDfuStateUpgradePrepareComplete", "me_dfu_upgradePrepareComplete", "me_dfuUpArrow1", Animation::None},
    {"BLEDfuStateUpgrading", "me_dfu_upgradingStart", nullptr, Animation::UpgradeArrows},
    {"BLEDfuStateUpgradeComplete", "me_dfu_upgradeComplete", "me_dfuCheck", Animation::None},
    {"BLEDfuStateUpgradeFailed", "me_dfu_upgradeFailed", "me_dfuRefresh", Animation::None},
};

const StateLook *lookOf(qint64 state)
{
    return state >= 0 && state < qint64(std::size(stateLooks)) ? &stateLooks[state] : nullptr;
}

QString text(const char *key)
{
    return LocalizedString(QString::fromLatin1(key));
}

ui::Label *whiteLabel(const char *key, double fontSize)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Qt::white);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(text(key));
    return label;
}

ui::ImageView *arrowAnimation(const QRectF &frame)
{
    QList<ui::Image> frames;
    for (int i = 1; i <= arrowFrames; ++i)
        frames.append(ui::Image::named(QStringLiteral("me_dfuUpArrow%1").arg(i)));
    auto *icon = new ui::ImageView(frame);
    icon->setAnimationImages(frames);
    icon->setAnimationDuration(arrowAnimationDuration);
    icon->setAnimationRepeatCount(0);
    icon->setHidden(true);
    icon->setUserInteractionEnabled(false);
    return icon;
}

void runAnimation(ui::ImageView *icon, bool run)
{
    icon->setHidden(!run);
    if (run)
        icon->startAnimating();
    else
        icon->stopAnimating();
}

} // namespace

QZVOrskDfuViewController::QZVOrskDfuViewController()
    : m_spinDelayTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("dfuSpinDelay"), [this](const QVariant &) { spinViewAnimate(); }, QVariant(), spinDelay))
    , m_loaderAnswerTimer(std::make_unique<BOOnceTimer>(
          QStringLiteral("dfuLoaderAnswer"), [this](const QVariant &) { loaderSilent(); }, QVariant(),
          loaderAnswerTimeout))
{
}

QZVOrskDfuViewController::~QZVOrskDfuViewController() = default;

QString QZVOrskDfuViewController::dfuStateStringWithState(qint64 state)
{
    const StateLook *look = lookOf(state);
    return look ? QString::fromLatin1(look->name) : QStringLiteral("BLEDfuStateUnkown");
}

void QZVOrskDfuViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(accentColour));
    localDataInitialize();
    subviewsLoad();
}

void QZVOrskDfuViewController::localDataInitialize()
{
    m_dfuState = BLEDfuStateNone;
    m_deviceManager = QZVBLEDeviceManager::sharedManager();
    // The band being linked, else the paired current band (the link may be down).
    m_currentDeviceInfo = m_deviceManager->activeDevice();
    if (!m_currentDeviceInfo)
        m_currentDeviceInfo = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    m_fileOperation.setDelegate(this);
    m_fileOperation.setDeviceManager(m_deviceManager);
    m_fileOperation.setPacketSize(packetSize);
    m_fileOperation.setPacketNotificationInterval(packetNotificationInterval);
    m_fileOperation.setIsPacketDataAppendIndexInfo(false);
    // The band advertises as "DfuTarg" from its loader; its record keeps its own name.
    if (m_currentDeviceInfo)
        QZVBLEDeviceInfoOrskAssistor::sharedAssistor()->appendOrskDeviceInfo(m_currentDeviceInfo);
}

void QZVOrskDfuViewController::subviewsLoad()
{
    baseViewLoad();
    detailViewLoad();
    spinViewLoad();
}

void QZVOrskDfuViewController::baseViewLoad()
{
    m_scrollView = new ui::ScrollView(view()->bounds());
    m_scrollView->setAutoresizingMask(ui::FlexibleHeight);
    m_scrollView->setBackgroundColor(Qt::transparent);
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    view()->addSubview(m_scrollView);
    m_baseView = new ui::View(m_scrollView->bounds());
    m_baseView->setBackgroundColor(Qt::transparent);
    m_scrollView->addSubview(m_baseView);
}

void QZVOrskDfuViewController::detailViewLoad()
{
    const double width = m_baseView->bounds().width();
    m_exitButton = new ui::Button;
    m_exitButton->setTitle(text("me_dfu_exitButtonTitle"));
    m_exitButton->setTitleColor(Qt::white);
    m_exitButton->setTitleColor(Hex::colorWithHex(exitButtonPressedColour), ui::ControlStateHighlighted);
    m_exitButton->titleLabel()->setFont(ShellFonts::textFont(exitButtonFontSize));
    m_exitButton->sizeToFit();
    ViewGeometry::setRight(m_exitButton, width - exitButtonRightInset);
    ViewGeometry::setTop(m_exitButton, exitButtonTop);
    m_exitButton->addTarget(ui::TouchUpInside, [this] { exitButtonTap(); }, this);
    m_baseView->addSubview(m_exitButton);

    m_titleLabel = whiteLabel("me_dfu_title", titleFontSize);
    m_titleLabel->sizeToFit();
    ViewGeometry::setXCenter(m_titleLabel, width / 2);
    ViewGeometry::setTop(m_titleLabel, titleTop);
    m_baseView->addSubview(m_titleLabel);

    m_noteLabel = whiteLabel("me_dfu_durationAttention", noteFontSize);
    m_noteLabel->setTextColor(QColor(255, 255, 255, int(255 * noteAlpha)));
    m_noteLabel->setNumberOfLines(0);
    m_noteLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    const QSizeF noteSize = m_noteLabel->sizeThatFits(QSizeF(width - noteSideMargins, 1e6));
    m_noteLabel->setFrame(QRectF(0, 0, width - noteSideMargins, noteSize.height()));
    ViewGeometry::setXCenter(m_noteLabel, ViewGeometry::xCenter(m_titleLabel));
    ViewGeometry::setTop(m_noteLabel, ViewGeometry::bottom(m_titleLabel) + noteGap);
    m_baseView->addSubview(m_noteLabel);

    const QPointF buttonCentre(ViewGeometry::xCenter(m_noteLabel),
                               m_baseView->bounds().height() * roundButtonCentreFraction);
    m_roundButton = new ui::Button(QRectF(0, 0, roundButtonSide, roundButtonSide));
    m_roundButton->setBackgroundImage(ui::Image::named(QStringLiteral("me_dfuRoundBtn")));
    m_roundButton->setBackgroundImage(ui::Image::named(QStringLiteral("me_dfuRoundBtn")), ui::ControlStateDisabled);
    m_roundButton->setBackgroundImage(ui::Image::named(QStringLiteral("me_dfuRoundBtnH")), ui::ControlStateHighlighted);
    m_roundButton->setCenter(buttonCentre);
    m_roundButton->addTarget(ui::TouchUpInside, [this] { roundButtonTap(); }, this);

    // The ring lies behind the button; its own number stays invisible.
    m_percentCircleView = new BOCircleGaugeView(roundButtonSide / 2 + gaugeExtraRadius);
    m_percentCircleView->setTrackTintColor(QColor(255, 255, 255, int(255 * gaugeTrackAlpha)));
    m_percentCircleView->setGaugeTintColor(Qt::white);
    m_percentCircleView->setCircleWidth(gaugeLineWidth);
    m_percentCircleView->setTextColor(Qt::transparent);
    m_percentCircleView->setCenter(buttonCentre);
    m_baseView->addSubview(m_percentCircleView);
    m_baseView->addSubview(m_roundButton);

    m_infoLabel = whiteLabel("", infoFontSize);
    m_infoLabel->setText(QStringLiteral(" "));
    m_infoLabel->sizeToFit();
    m_infoLabel->setFrame(QRectF(0, 0, width - infoSideMargins, ViewGeometry::height(m_infoLabel)));
    ViewGeometry::setXCenter(m_infoLabel, buttonCentre.x());
    ViewGeometry::setTop(m_infoLabel, ViewGeometry::bottom(m_percentCircleView) + infoGap);
    m_baseView->addSubview(m_infoLabel);

    const QRectF inButton(0, 0, roundButtonSide, roundButtonSide);
    m_normalIcon = new ui::ImageView(inButton);
    m_normalIcon->setUserInteractionEnabled(false);
    m_roundButton->addSubview(m_normalIcon);
    m_downloadAnimateIcon = arrowAnimation(inButton);
    m_downloadAnimateIcon->setTransform(ui::Transform::makeRotation(M_PI));
    m_roundButton->addSubview(m_downloadAnimateIcon);
    m_upgradeAnimateIcon = arrowAnimation(inButton);
    m_roundButton->addSubview(m_upgradeAnimateIcon);
}

void QZVOrskDfuViewController::spinViewLoad()
{
    const QRectF inButton(0, 0, roundButtonSide, roundButtonSide);
    auto *check = new ui::ImageView(ui::Image::named(QStringLiteral("me_dfuCheck")));
    check->setFrame(inButton);
    auto *arrow = new ui::ImageView(ui::Image::named(QStringLiteral("me_dfuUpArrow1")));
    arrow->setFrame(inButton);
    m_spinView = new QZVSpinIconView(Qt::white, roundButtonSide / 2, check, arrow, spinDuration);
    m_spinView->setCenter(m_roundButton->center());
    m_spinView->setHidden(true);
    m_spinView->setUserInteractionEnabled(false);
    m_spinView->setDelegate(this);
    m_baseView->addSubview(m_spinView);
}

void QZVOrskDfuViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    m_navigation = navigationController();
    if (m_navigation) {
        m_navigationBarWasHidden = m_navigation->navigationBarHidden();
        m_navigation->setNavigationBarHidden(true, animated);
    }
    m_deviceManager->setConnectDelegate(this);
    m_deviceManager->setDfuDelegate(this);
    Application::sharedApplication()->setIdleTimerDisabled(true);
    QZVBLERetrieveConnectManager::sharedManager()->setIsInDFUStatus(true);
    dfuStateInitialize();
    orskDfuTips();
}

void QZVOrskDfuViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    leaveUnfinishedWork();
    if (m_deviceManager->connectDelegate() == this)
        m_deviceManager->setConnectDelegate(nullptr);
    if (m_deviceManager->dfuDelegate() == this)
        m_deviceManager->setDfuDelegate(nullptr);
    Application::sharedApplication()->setIdleTimerDisabled(false);
    QZVBLERetrieveConnectManager::sharedManager()->setIsInDFUStatus(false);
    // The screen below gets its navigation bar back as it was.
    if (m_navigation)
        m_navigation->setNavigationBarHidden(m_navigationBarWasHidden, animated);
}

// A download or an exchange left half done would go on with nobody to hear it: both end.
void QZVOrskDfuViewController::leaveUnfinishedWork()
{
    m_spinDelayTimer->onceTimerCancel();
    if (m_downloadHexConnection || m_downloadDatConnection)
        cancelDownload();
    if (m_dfuState == BLEDfuStateUpgradePreparing || m_dfuState == BLEDfuStateUpgrading) {
        qInfo("QZVOrskDfuViewController: left during the update; the exchange ends");
        cancelDfu();
    }
}

void QZVOrskDfuViewController::orskDfuTips()
{
    auto *alert = new ui::AlertView(text("gps_notify"), text("me_dfu_upgradeTips"), nullptr, text("ok"));
    alert->show();
}

void QZVOrskDfuViewController::dfuStateInitialize()
{
    m_dfuState = -1;
    setDfuState(BLEDfuStateNone);
    m_isOrskDfuVersionExist = false;
    m_dfuMetaData.clear();
}

void QZVOrskDfuViewController::exitButtonTap()
{
    popBackEventWillHappen();
}

void QZVOrskDfuViewController::roundButtonTap()
{
    switch (m_dfuState) {
    case BLEDfuStateNone:
    case BLEDfuStateDownloadFailed:
        setDfuState(BLEDfuStateDownloading);
        startDownload();
        break;
    case BLEDfuStateUpgradeReady:
        setDfuState(BLEDfuStateUpgradePreparing);
        startDfu();
        break;
    case BLEDfuStateUpgradePrepareComplete:
        if (m_deviceManager->centralState() != 5) {
            setNoticeText(text("bluetooth_can't_use"));
            break;
        }
        startDfu();
        break;
    case BLEDfuStateUpgradeComplete:
        dfuCompleteToExit();
        break;
    case BLEDfuStateUpgradeFailed:
        startDfu();
        break;
    default:
        break; // busy: downloading, spinning, preparing or upgrading
    }
}

void QZVOrskDfuViewController::dfuCompleteToExit()
{
    popBackEventWillHappen();
}

void QZVOrskDfuViewController::setDfuState(qint64 state)
{
    if (state == m_dfuState)
        return;
    if (!m_infoLabel)
        view(); // the state shows on the screen's views
    qDebug("setDfuState: %s -> %s", qPrintable(dfuStateStringWithState(m_dfuState)),
           qPrintable(dfuStateStringWithState(state)));
    m_dfuState = state;
    if (state != BLEDfuStateUpgrading)
        m_loaderAnswerTimer->onceTimerCancel();
    const StateLook *look = lookOf(state);
    m_infoLabel->setText(look ? text(look->textKey) : QString());
    runAnimation(m_downloadAnimateIcon, look && look->animation == Animation::DownloadArrows);
    runAnimation(m_upgradeAnimateIcon, look && look->animation == Animation::UpgradeArrows);
    if (look && look->iconName) {
        m_normalIcon->setImage(ui::Image::named(QString::fromLatin1(look->iconName)));
        m_normalIcon->setHidden(false);
    } else {
        m_normalIcon->setImage(ui::Image());
        m_normalIcon->setHidden(true);
    }
    if (state == BLEDfuStateDownloadComplete) {
        m_spinView->setHidden(false);
        m_normalIcon->setHidden(true);
        m_spinDelayTimer->onceTimerStart();
    }
}

void QZVOrskDfuViewController::spinViewAnimate()
{
    m_spinView->spin();
}

void QZVOrskDfuViewController::spinIconViewSpinAnimationWillStart(QZVSpinIconView *)
{
    m_normalIcon->setImage(ui::Image::named(QStringLiteral("me_dfuUpArrow1")));
}

void QZVOrskDfuViewController::spinIconViewSpinAnimationDidComplete(QZVSpinIconView *)
{
    m_normalIcon->setHidden(false);
    m_spinView->setHidden(true);
    // The display already shows the ready row: the up arrow and "download complete".
    if (m_dfuState == BLEDfuStateDownloadComplete)
        m_dfuState = BLEDfuStateUpgradeReady;
}

void QZVOrskDfuViewController::showProgressText(const char *key, double fraction)
{
    const int percent = std::isfinite(fraction) ? int(std::floor(qBound(0.0, fraction, 1.0) * 100)) : 0;
    m_infoLabel->setText(QStringLiteral("%1...%2%").arg(text(key)).arg(percent));
}
