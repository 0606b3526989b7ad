// The figures of the data centre: what the screen derives from the record store and the
// profile.

#include "QZVDataCenterViewController.h"

#include "datacentre/DataCenterLadders.h"
#include "datacentre/DataCenterNumbers.h"
#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/ui/ScrollView.h"
#include "shell/ShellFonts.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/profile/QZVUserInfo.h"

#include <algorithm>

using DataCenterNumbers::oneDecimal;

namespace {

constexpr double headerFontSize = 16;

// A header line: the whole text in the text font, the first occurrence of the number's own
// text in the number font, all white.
ui::AttributedString headerLine(const QString &text, const QString &number)
{
    ui::AttributedString line(text, ShellFonts::textFont(headerFontSize), Qt::white);
    const qsizetype at = text.indexOf(number);
    if (at >= 0)
        line.setFont(ShellFonts::numberFont(headerFontSize), int(at), int(number.size()));
    return line;
}

qint64 profileInteger(const QVariant &value, const char *what)
{
    // A profile value that does not convert counts as 0. A missing sex therefore reads as male,
    // and a missing birth year makes the age equal to the current year.
    return CheckedNumber::toInteger(value, what).value_or(0);
}

} // namespace

void QZVDataCenterViewController::localDataInitialize()
{
    // Runs first because the join days and the height it sets are used just below.
    personBasicInfoLoad();
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    const qint64 allSteps = std::max<qint64>(center->getAllStepCount(), 0);
    const double stride = QZVUserInfo::stepPaceMeasuredWithHeight(m_userHeight);
    // The step count times the stride for the height, divided by 1000, kept at one decimal as the
    // total shown.
    m_walkStepTotal = oneDecimal(double(allSteps) * stride / 1000);
    m_calorieTotal = oneDecimal(center->getAllCalories());
    m_singleDayMaxStep = center->getMaxWalkStep();
    m_singleDayMaxCalorie = center->getMaxCalories();
    // Integer division, and m_joinDays is at least 1: 10000 steps over 3 days give 3333.
    m_averageStep = quint64(allSteps) / m_joinDays;
    m_averageDayConsume = oneDecimal(m_calorieTotal / float(m_joinDays));
    // numberAnimationJudge counts nothing until this copy has as many entries as
    // animationThresholds.
    m_animationHeightArray = QList<double>(animationThresholds.begin(), animationThresholds.end());
    m_userInfoModify = false;
    m_sportTargetWalkStepAppear = false;
    // As delegate, this controller gets scrollViewDidScroll, which re-checks the count-up
    // thresholds.
    scrollView()->setDelegate(this);
}

void QZVDataCenterViewController::joinDaysLoad()
{
    // Calendar days from the first recorded day to today, both counted: a summer-time change
    // in between makes the difference of the two midnights an hour off whole days.
    const qint64 first = qint64(QZVDataCenter::defaultCenter()->firstInfoItemSavedDateTimeStamp());
    const qint64 today = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    // A first day of today gives 0 + 1 = 1. A first day after today, or any negative count, is
    // held at 1, so the averages never divide by zero.
    m_joinDays = quint64(std::max<qint64>(LocalCalendar::calendarDaysBetween(first, today) + 1, 1));
}

void QZVDataCenterViewController::personBasicInfoLoad()
{
    QZVUserInfo *profile = QZVUserInfo::sharedUserInfo();
    joinDaysLoad();
    m_completeTargetDay = QZVDataCenter::defaultCenter()->completeTargetDay();
    // A percentage at one decimal: 3 target days out of 12 give 25.0.
    m_completeTargetRate = oneDecimal(float(m_completeTargetDay) / float(m_joinDays) * 100.0f);

    m_age = profileInteger(BOTimeStampAssistor::getCurrentYearString(), "current year") -
            profileInteger(profile->birthYear(), "birth year");
    // Whole kilograms plus the tenths kept separately: 70 and 5 give 70.5.
    m_kilograms = double(profile->weight().toFloat() + profile->weightNew().toFloat() / 10.0f);
    m_userHeight = double(profile->height().toFloat());
    m_sex = profileInteger(profile->sex(), "sex");

    // The index divides by this whole-centimetre height; m_userHeight keeps the float for the
    // basal formula.
    const qint64 wholeHeight = profileInteger(profile->height(), "height");
    const QString ageText = QString::number(m_age);
    const QString heightText = QString::number(qint64(m_userHeight));
    const QString weightText = QString::asprintf("%.1f", m_kilograms);
    // "Label：figure unit", the label's colon as the language writes it (full width in Chinese).
    const QString colon = LocalizedString(QStringLiteral("join_label_value"));
    const QString line = QStringLiteral("%1%2%3 %4");
    m_personBasicInfo = {
        headerLine(line.arg(LocalizedString(QStringLiteral("age")), colon, ageText,
                            LocalizedCountString(QStringLiteral("unit_age"), m_age)),
                   ageText),
        headerLine(line.arg(LocalizedString(QStringLiteral("height")), colon, heightText,
                            LocalizedString(QStringLiteral("unit_length"))),
                   heightText),
        headerLine(line.arg(LocalizedString(QStringLiteral("weight")), colon, weightText,
                            LocalizedString(QStringLiteral("unit_weight"))),
                   weightText),
    };

    // Without a height there is no body-mass index (the quotient would not be a number).
    m_BMI = 0;
    m_bodyMassKnown = wholeHeight != 0;
    if (m_bodyMassKnown) {
        // kg × 10000 / cm²: 70.5 kg at 175 cm gives 705000 / 30625 ≈ 23.02, kept as 23.0.
        const double quotient = m_kilograms * 10000 / double(wholeHeight * wholeHeight);
        m_BMI = oneDecimal(double(float(quotient)));
    }
    m_sportTargetWalkStep = profileInteger(profile->sportStepTarget(), "step target");

    const double age = double(m_age);
    // Sex 0 takes the first formula and any other value the second. Age, weight and height enter
    // as loaded above.
    const double basal = m_sex == 0 ? 13.7 * m_kilograms + 5 * m_userHeight - 6.8 * age + 66
                                    : 9.6 * m_kilograms + 1.8 * m_userHeight - 4.7 * age + 655;
    m_singleDayBasicConsume = oneDecimal(basal, "%0.1f");
}

QString QZVDataCenterViewController::calorieDescription()
{
    // Computed once and cached. The bar width is filled as a side effect, so this must run before
    // the bar's width is read.
    if (!m_calorieDescription) {
        const DataCenterLadders::LadderStep step = DataCenterLadders::calorieLadder(m_calorieTotal, viewWidth());
        m_calorieDescription = step.text;
        m_calorieImageViewWidth = step.barWidth;
    }
    return *m_calorieDescription;
}

QString QZVDataCenterViewController::stepTotalDescription()
{
    if (!m_stepTotalDescription) {
        const DataCenterLadders::LadderStep step = DataCenterLadders::distanceLadder(m_walkStepTotal, viewWidth());
        m_stepTotalDescription = step.text;
        m_stepImageViewWidth = step.barWidth;
    }
    return *m_stepTotalDescription;
}

QString QZVDataCenterViewController::BMIDescription() const
{
    // Without a height, the card shows no assessment text.
    if (!m_bodyMassKnown)
        return QString();
    return DataCenterLadders::bodyMassAssessment(m_BMI, m_sex);
}

double QZVDataCenterViewController::viewWidth()
{
    return view()->bounds().width();
}
