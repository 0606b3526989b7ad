/*
 * Stands in as the first tab's root and takes the editors' hand-back. The setters only store the
 * day and the reload flag. The next viewWillAppear writes that day as text into a grey label
 * placed under the inherited title, then clears the flag.
 */
#include "MainPagePlaceholder.h"

#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOTimeStampAssistor.h"

namespace {

const QRectF dayLabelFrame(20, 240, 280, 24);

} // namespace

MainPagePlaceholder::MainPagePlaceholder()
    : PlaceholderScreen(LocalizedString(QStringLiteral("homepage")))
{
}

void MainPagePlaceholder::viewDidLoad()
{
    PlaceholderScreen::viewDidLoad();
    m_dayLabel = new ui::Label(dayLabelFrame);
    m_dayLabel->setFont(ShellFonts::textFont(15));
    m_dayLabel->setTextColor(Hex::colorWithHex(0x999999));
    m_dayLabel->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(m_dayLabel);
}

void MainPagePlaceholder::viewWillAppear(bool animated)
{
    PlaceholderScreen::viewWillAppear(animated);
    // Without a pending request the label keeps the last day written, or stays empty if none was
    // ever handed back.
    if (!m_isReloadData)
        return;
    // This makes sure m_dayLabel, which viewDidLoad creates, exists before it is written.
    view(); // the label comes with the view
    m_dayLabel->setText(BOTimeStampAssistor::getDateStringWithTimeStamp(double(m_selectedDateBeginningTimeStamp)));
    m_isReloadData = false;
}

QString MainPagePlaceholder::shownDayText() const
{
    return m_dayLabel ? m_dayLabel->text() : QString();
}
