/*
 * Builds the Health connection screen on a scroll base: three pictures in a row, a centred prompt,
 * and a reminder and a connect button sharing one slot beneath it. One flag decides which of the
 * two is visible. It starts from whether permission is still undecided, is reapplied on each
 * appearance, and is flipped by a tap on the button, which then asks the health store for
 * permission.
 */
#include "QZVConnectHealthController.h"

#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 connectHealthBackgroundColour = 0xF4F3F3;
constexpr double linkTop = 80;
constexpr double pictureGap = 20;
constexpr double connectHealthTextMargin = 20;
constexpr double promptGap = 40;
constexpr qint64 connectHealthTextColour = 0x818181;
constexpr double connectHealthTextFontSize = 12;
constexpr double buttonHeight = 40;
constexpr double connectHealthButtonGap = 24;
constexpr double reminderGap = 20;
constexpr double connectHealthButtonFontSize = 16;
constexpr double bottomMargin = 40;
constexpr ui::EdgeInsets buttonCaps{6, 4, 6, 4};

// Transparent so the page colour shows around the artwork; the caller positions it.
ui::ImageView *picture(const char *name)
{
    auto *view = new ui::ImageView(ui::Image::named(QString::fromLatin1(name)));
    view->setBackgroundColor(Qt::transparent);
    return view;
}

} // namespace

void QZVConnectHealthController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(connectHealthBackgroundColour));
    // True while permission is undecided, which is when the button should be offered.
    m_isAlreadyToHealth = HealthKitAssistor::sharedAssistor()->isAuthorizationStatusNotDetermined();
    setTitleText(LocalizedString(QStringLiteral("connectToHealthTitle")));
    subviewsLoad();
}

void QZVConnectHealthController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    // The flag of this screen, not the health store's state: the button stays hidden once
    // tapped, whatever the user has answered so far.
    setIsAlreadyToHealth(m_isAlreadyToHealth);
}

// Button and reminder are always opposite: offered shows the button and hides the reminder,
// otherwise the reverse. The null checks let this run before subviewsLoad has made either view.
void QZVConnectHealthController::setIsAlreadyToHealth(bool offered)
{
    m_isAlreadyToHealth = offered;
    if (m_promptButton)
        m_promptButton->setHidden(!offered);
    if (m_remindLabel)
        m_remindLabel->setHidden(offered);
}

ui::Label *QZVConnectHealthController::textLabel(const char *key, double top)
{
    const double width = baseView()->bounds().width();
    const QString text = LocalizedString(QString::fromLatin1(key));
    const QFont font = ShellFonts::textFont(connectHealthTextFontSize);
    // Measures the text wrapped to the screen width less 20 on each side, so a 320-wide screen
    // allows at most 280. The label takes that measured size and is centred, so a 250-wide result
    // sits at x = 35.
    const QSizeF size =
        BOAssistor::string(text, font, width - 2 * connectHealthTextMargin, Size::LineBreakMode::ByWordWrapping);
    auto *label = new ui::Label(QRectF(QPointF((width - size.width()) / 2, top), size));
    label->setBackgroundColor(Qt::transparent);
    label->setNumberOfLines(0);
    label->setTextColor(Hex::colorWithHex(connectHealthTextColour));
    label->setFont(font);
    label->setText(text);
    return label;
}

void QZVConnectHealthController::subviewsLoad()
{
    const double width = baseView()->bounds().width();
    ui::ImageView *application = picture("connectToHealth_kovra");
    ui::ImageView *link = picture("connectToHealth_connect");
    ui::ImageView *health = picture("connectToHealth_health");
    ViewGeometry::setXCenter(link, width / 2);
    ViewGeometry::setTop(link, linkTop);
    // The app picture shares the link's vertical centre and ends 20 to its left; the health
    // picture mirrors it on the right.
    ViewGeometry::setYCenter(application, ViewGeometry::yCenter(link));
    ViewGeometry::setRight(application, ViewGeometry::left(link) - pictureGap);
    ViewGeometry::setYCenter(health, ViewGeometry::yCenter(link));
    ViewGeometry::setLeft(health, ViewGeometry::right(link) + pictureGap);

    m_promptLabel = textLabel("connectToHealth_promptText", ViewGeometry::bottom(application) + promptGap);
    m_promptLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    // The reminder sits 20 below the prompt and the button 24 below it, so both fill the same slot
    // and only one is shown.
    m_remindLabel = textLabel("connectToHealth_remindText", ViewGeometry::bottom(m_promptLabel) + reminderGap);
    m_remindLabel->setLineBreakMode(ui::LineBreakMode::CharWrapping);

    m_promptButton =
        ImageCreation::initWithImageName(QStringLiteral("button_login"), QStringLiteral("button_login_push"),
                                         buttonCaps, QSizeF(width - 2 * connectHealthTextMargin, buttonHeight),
                                         LocalizedString(QStringLiteral("connectToHealth_goConnect")),
                                         ShellFonts::textFont(connectHealthButtonFontSize), Qt::white);
    ViewGeometry::setXCenter(m_promptButton, width / 2);
    ViewGeometry::setTop(m_promptButton, ViewGeometry::bottom(m_promptLabel) + connectHealthButtonGap);
    m_promptButton->addTarget(ui::TouchUpInside, [this] { promptButtonTap(); }, this);

    for (ui::View *part : {static_cast<ui::View *>(application), static_cast<ui::View *>(link),
                           static_cast<ui::View *>(health), static_cast<ui::View *>(m_promptLabel),
                           static_cast<ui::View *>(m_remindLabel), static_cast<ui::View *>(m_promptButton)})
        baseView()->addSubview(part);
    // Scroll height is measured from the button, the lower edge of the slot it shares with the
    // reminder, plus 40.
    setBaseViewBaseHeight(ViewGeometry::bottom(m_promptButton) + bottomMargin);
    // Applies the flag read in viewDidLoad now that the views exist.
    setIsAlreadyToHealth(m_isAlreadyToHealth);
}

void QZVConnectHealthController::promptButtonTap()
{
    // Flips the flag first so the button hides and the reminder shows, then asks for permission.
    setIsAlreadyToHealth(!m_isAlreadyToHealth);
    HealthKitAssistor::sharedAssistor()->requestAuthorization();
}
