/*
 * A sport record's row on the day page. updateUI builds one line of text and notes the start and
 * length of each figure in it, then hands both to the shared line style, which draws the figures
 * larger and coloured. layoutSubviews places the card, centres the sport icon down it and fits the
 * styled line into the room right of the time label, shrinking the text down to a minimum size.
 * The line and its ranges are kept so layout can style them again without rebuilding.
 */
#include "QZVMainPageSportTableViewCell.h"

#include "RecordCardView.h"
#include "RecordLineStyle.h"

#include "platform/Localization.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/ViewGeometry.h"
#include "store/sport/QZVSportTypeInfo.h"

#include <cmath>

namespace {

constexpr double mainPageSportTableViewCellIconSide = 36;
constexpr double mainPageSportTableViewCellIconLeft = 8;
constexpr double lineTop = 24;
constexpr double lineHeight = 36;
constexpr double rightMargin = 8;
constexpr double lineMinimumFontSize = 8; // the words'; the figures in proportion
const RecordLineStyle sportLineStyle{13, 0x7A7A7A, 25, 0x62AA43};

// For example 12.9 shows as 12, −3.7 as −3, and not-a-number or infinity as 0.
QString wholeNumber(double value)
{
    // Cut toward zero; a value no integer can hold shows as 0.
    return QString::number(std::isfinite(value) && std::fabs(value) < 9.0e18 ? qint64(std::trunc(value)) : 0);
}

} // namespace

QZVMainPageSportTableViewCell::QZVMainPageSportTableViewCell(const QString &reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(QColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_card = new RecordCardView;
    contentView()->addSubview(m_card);
    // The icon and the line are children of the card, so their frames are measured in the card's
    // coordinates.
    m_sportTypeImageView = new ui::ImageView(QRectF(
        mainPageSportTableViewCellIconLeft, 0, mainPageSportTableViewCellIconSide, mainPageSportTableViewCellIconSide));
    m_sportTypeImageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_card->addSubview(m_sportTypeImageView);
    m_sportLabel = new ui::Label;
    m_card->addSubview(m_sportLabel);
}

ui::Label *QZVMainPageSportTableViewCell::timeLabel() const
{
    return m_card->timeLabel();
}

void QZVMainPageSportTableViewCell::setSportRecordedInfo(const QZVMainPageRecordedInfo &record)
{
    m_sportRecordedInfo = record;
    updateUI();
}

void QZVMainPageSportTableViewCell::updateUI()
{
    // With no record set nothing changes, so the labels keep what they showed before.
    if (!m_sportRecordedInfo)
        return;
    const QZVMainPageRecordedInfo &record = *m_sportRecordedInfo;
    // The range runs from the record's clock time to the clock time with its duration given.
    timeLabel()->setText(QStringLiteral("%1 - %2").arg(RecordCardView::clockTime(record),
                                                        RecordCardView::clockTime(record, record.timeDuration)));

    const QString steps = QString::number(record.stepCount);
    // The distance is in metres and shown as kilometres to two places: 1500 becomes "1.50".
    const QString kilometres = QString::asprintf("%.02f", record.distance / 1000);
    const QString kilocalories = wholeNumber(record.calorie);
    const QString minutes = QString::number(record.timeDuration);

    QString line;
    QList<RecordLineStyle::Range> figures;
    // Each figure's range starts where the line ends after the text before it: appending "1.50" to
    // an 18-character line records (18, 4).
    const auto appendFigure = [&line, &figures](const QString &before, const QString &figure, const QString &after) {
        line += before;
        figures.append({int(line.size()), int(figure.size())});
        line += figure + after;
    };
    // Sport type 0 shows steps and kilometres; any other type shows minutes. Both end with
    // kilocalories.
    if (record.sportType == 0) {
        line = QStringLiteral("%1%2%3  ").arg(LocalizedString(QStringLiteral("steps_tv_1")), steps,
                                               LocalizedCountString(QStringLiteral("step"), record.stepCount));
        // This range is found by searching the line for the first place the figure's text appears.
        figures.append(RecordLineStyle::firstOccurrence(line, steps));
        appendFigure(QString(), kilometres, QStringLiteral("km  "));
    } else {
        line = QStringLiteral("%1 %2min  %3 ").arg(LocalizedString(QStringLiteral("sports_tv_1")), minutes,
                                                    LocalizedString(QStringLiteral("steps_tv_3")));
        figures.append(RecordLineStyle::firstOccurrence(line, minutes));
    }
    appendFigure(QString(), kilocalories, QStringLiteral("kCal"));
    m_line = line;
    m_figures = figures;
    m_sportLabel->setAttributedText(sportLineStyle.styled(line, figures));

    const std::shared_ptr<QZVSportTypeInfo> kind = QZVSportTypeInfo::sportTypeInfoWithSportType(record.sportType);
    // A sport type with no info gets an empty icon rather than a stale one.
    m_sportTypeImageView->setImage(kind ? ui::Image::named(kind->sportIconName()) : ui::Image());
    setNeedsLayout();
}

void QZVMainPageSportTableViewCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    m_card->placeInRow(contentView()->bounds());
    const double cardWidth = m_card->bounds().width();
    // The icon is centred down the card's height, after the card has been placed in the row.
    ViewGeometry::setYCenter(m_sportTypeImageView, m_card->bounds().height() / 2);
    const double left = ViewGeometry::left(timeLabel());
    // When the time label reaches past the card's right margin the width goes negative; it is held
    // at zero below.
    const double width = cardWidth - left - rightMargin;
    // Long figures shrink to the card's width rather than being cut off.
    ui::TextFit::fitText(*m_sportLabel, sportLineStyle.styled(m_line, m_figures), ShellFonts::textFont(sportLineStyle.baseFontSize),
                         QRectF(left, lineTop, std::max(width, 0.0), lineHeight), lineMinimumFontSize);
}
