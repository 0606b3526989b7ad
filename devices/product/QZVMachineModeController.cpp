/*
 * Builds the supported-phone page inside the base scroll view. viewDidLoad reads the localized
 * system-version text and then calls two load steps in order. The platform label goes first, and
 * the base height is set to its bottom. The rounded list box is then placed below that base height
 * and moves it again past the box and a bottom margin. Both heights are measured with word
 * wrapping before the views are made.
 */
#include "QZVMachineModeController.h"

#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"

namespace {

constexpr qint64 machineModeBackgroundColour = 0xF4F3F3;
constexpr double platformMargin = 16;
constexpr double platformTop = 30;
constexpr double platformFontSize = 17;
constexpr qint64 platformColour = 0x333232;
constexpr double boxLeft = 15;
constexpr double boxWidthInset = 33;
constexpr double boxTop = 18;
constexpr double boxExtraHeight = 18;
constexpr double boxCornerRadius = 8;
constexpr double listFontSize = 14;
constexpr qint64 listColour = 0x818181;
constexpr double machineModeContentBottomMargin = 20;

// Measures at the given width with word wrapping. Unlike the product page's helper, it has no
// shortcut for empty text.
double machineModeTextHeight(const QString &text, double fontSize, double width)
{
    return BOAssistor::string(text, ShellFonts::textFont(fontSize), width, Size::LineBreakMode::ByWordWrapping).height();
}

} // namespace

// The names within a line are joined with the localized list separator, and the lines are joined
// with a blank line between them. A leading newline puts an empty line at the top of the box. With
// a separator of ", ", the first line reads "iPhone 5, iPhone 5c, iPhone 5s".
QString QZVMachineModeController::iphoneMode()
{
    const QString separator = LocalizedString(QStringLiteral("join_list"));
    const QList<QStringList> lines{{QStringLiteral("iPhone 5"), QStringLiteral("iPhone 5c"), QStringLiteral("iPhone 5s")},
                                   {QStringLiteral("iPhone 6"), QStringLiteral("iPhone 6 Plus")},
                                   {QStringLiteral("iPhone 6s"), QStringLiteral("iPhone 6s Plus")}};
    QStringList joined;
    for (const QStringList &line : lines)
        joined << line.join(separator);
    return QLatin1Char('\n') + joined.join(QStringLiteral("\n\n"));
}

void QZVMachineModeController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(machineModeBackgroundColour));
    // Read before the load steps, since platformLabelLoad measures and shows it.
    m_platformStr = LocalizedString(QStringLiteral("ios_7.0_above"));
    setTitle(LocalizedString(QStringLiteral("supported_models")));
    platformLabelLoad();
    iphoneModelListLabelLoad();
}

void QZVMachineModeController::platformLabelLoad()
{
    // The label is inset 16 on each side of the base view.
    const double width = baseView()->bounds().width() - 2 * platformMargin;
    const double height = machineModeTextHeight(m_platformStr, platformFontSize, width);
    m_platformLabel = new ui::Label(QRectF(platformMargin, baseViewBaseHeight() + platformTop, width, height));
    m_platformLabel->setFont(ShellFonts::textFont(platformFontSize));
    m_platformLabel->setTextColor(Hex::colorWithHex(platformColour));
    m_platformLabel->setBackgroundColor(Qt::transparent);
    m_platformLabel->setNumberOfLines(0);
    m_platformLabel->setLineBreakMode(ui::LineBreakMode::WordWrapping);
    m_platformLabel->setText(m_platformStr);
    baseView()->addSubview(m_platformLabel);
    // Sets the base height to the label's bottom; the list box is placed 18 below it.
    setBaseViewBaseHeight(m_platformLabel->frame().bottom());
}

void QZVMachineModeController::iphoneModelListLabelLoad()
{
    // The box width is the view's width minus 33.
    const double width = view()->bounds().width() - boxWidthInset;
    const QString phones = iphoneMode();
    const double height = machineModeTextHeight(phones, listFontSize, width);
    // The box is 18 taller than the measured list text. It is rounded and clips its content to its
    // bounds.
    m_listBox = new ui::View(QRectF(boxLeft, baseViewBaseHeight() + boxTop, width, height + boxExtraHeight));
    m_listBox->setBackgroundColor(Qt::white);
    m_listBox->setCornerRadius(boxCornerRadius);
    m_listBox->setClipsToBounds(true);
    // The label sits at the top of the box and is offset 15 from the box's left edge.
    m_listLabel = new ui::Label(QRectF(boxLeft, 0, width, height));
    m_listLabel->setFont(ShellFonts::textFont(listFontSize));
    m_listLabel->setTextColor(Hex::colorWithHex(listColour));
    m_listLabel->setBackgroundColor(Qt::transparent);
    m_listLabel->setNumberOfLines(0);
    m_listLabel->setText(phones);
    m_listBox->addSubview(m_listLabel);
    baseView()->addSubview(m_listBox);
    // Leaves 20 below the box as the end of the scrollable content.
    setBaseViewBaseHeight(m_listBox->frame().bottom() + machineModeContentBottomMargin);
}
