#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "shell/base/BaseScrollController.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

namespace ui {
class Control;
class ImageView;
class Label;
class View;
}
class QZVDataCenterAnimationImageView;
class QZVDataCenterBlockView;
class QZVDataCenterExchangeView;

// The data centre: a scrolling page of cards with the user's all-time figures (best days,
// averages, distance and calorie totals with their comparisons and bars, the step target,
// body mass index and basal metabolism) under a header with the avatar and the body basics.
// Each figure counts up once, when its card first comes into view; the header and the
// target card open the person centre, and the page refreshes its profile figures on return.
class QZVDataCenterViewController : public BaseScrollController, public ui::ScrollViewDelegate
{
    Q_OBJECT
public:
    // The visible bottom past which each count-up starts (best days, distance, distance
    // bar, calories, calorie bar, step target, body figures).
    static constexpr std::array<double, 7> animationThresholds{190, 280, 370, 453, 537, 665, 750};

    QZVDataCenterViewController() = default;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void scrollViewDidScroll(ui::ScrollView *scrollView) override;

    // Figures (computed while the screen loads; the profile figures again after a visit to
    // the person centre).
    void localDataInitialize();
    void personBasicInfoLoad();
    quint64 joinDays() const { return m_joinDays; }
    float walkStepTotal() const { return m_walkStepTotal; }
    float calorieTotal() const { return m_calorieTotal; }
    std::optional<qint64> singleDayMaxStep() const { return m_singleDayMaxStep; }
    std::optional<qint64> singleDayMaxCalorie() const { return m_singleDayMaxCalorie; }
    quint64 averageStep() const { return m_averageStep; }
    float averageDayConsume() const { return m_averageDayConsume; }
    qint64 completeTargetDay() const { return m_completeTargetDay; }
    float completeTargetRate() const { return m_completeTargetRate; }
    qint64 sportTargetWalkStep() const { return m_sportTargetWalkStep; }
    double userHeight() const { return m_userHeight; }
    float BMI() const { return m_BMI; }
    float singleDayBasicConsume() const { return m_singleDayBasicConsume; }
    const QList<ui::AttributedString> &personBasicInfo() const { return m_personBasicInfo; }
    // The comparison texts and bar widths: computed at the first request, then kept.
    QString calorieDescription();
    double calorieImageViewWidth() const { return m_calorieImageViewWidth; }
    QString stepTotalDescription();
    double stepImageViewWidth() const { return m_stepImageViewWidth; }
    // The body-mass assessment of the current figures; empty without a height.
    QString BMIDescription() const;
    const QList<double> &animationHeightArray() const { return m_animationHeightArray; }
    void numberAnimationJudge();

    // Views.
    ui::ImageView *avatarImageView() const { return m_avatarImageView; }
    const QList<ui::Label *> &userInfoArrayLabel() const { return m_userInfoArrayLabel; }
    ui::Control *headerControl() const { return m_headerControl; }
    QZVDataCenterExchangeView *stepView() const { return m_stepView; }
    QZVDataCenterExchangeView *consumeView() const { return m_consumeView; }
    QZVDataCenterExchangeView *stepTotalView() const { return m_stepTotalView; }
    QZVDataCenterExchangeView *consumeTotalView() const { return m_consumeTotalView; }
    QZVDataCenterAnimationImageView *stepTotalImageView() const { return m_stepTotalImageView; }
    QZVDataCenterAnimationImageView *consumeTotalImageView() const { return m_consumeTotalImageView; }
    ui::Control *sportTargetView() const { return m_sportTargetView; }
    QZVDataCenterExchangeView *BMIView() const { return m_BMIView; }
    QZVDataCenterExchangeView *basicConsumeView() const { return m_basicConsumeView; }
    ui::Label *sportTargetStepNumberLabel() const { return m_sportTargetStepNumberLabel; }
    ui::Label *completeDayLabel() const { return m_completeDayLabel; }
    ui::Label *completeRateLabel() const { return m_completeRateLabel; }

    void avatarInfoLoad(ui::ImageView *imageView);
    ui::Label *personBasicInfoLabelWithInfo(const ui::AttributedString &info, const QPointF &point);
    void personInfoModify();
    void sportTargetModify();
    void stepViewTapRecognizer();
    void consumeViewTapRecognizer();
    void BMIViewTap();
    void basicConsumeViewTap();
    void personInfoLabelModify();

private:
    void navigationBarItemsLoad();
    void subviewsLoad();
    void headviewLoad();
    void stepAndConsumeViewLoad();
    void stepAndConsumeTotalViewLoad();
    void sportTargetViewLoad();
    // The days met (its text as given) and the completion either side of the target.
    void showTargetSideFigures(const QString &daysMet);
    void BMIAndBasicConsumeViewLoad();
    // A card with a figure face and, when given, an explanation or second figure face.
    QZVDataCenterExchangeView *cardWithFaces(const QRectF &frame, QZVDataCenterBlockView *first,
                                             QZVDataCenterBlockView *second);
    void openPersonCentre(bool sportTargetClick);
    void joinDaysLoad();
    double viewWidth();

    quint64 m_joinDays = 1;
    float m_walkStepTotal = 0;
    float m_calorieTotal = 0;
    std::optional<qint64> m_singleDayMaxStep;
    std::optional<qint64> m_singleDayMaxCalorie;
    quint64 m_averageStep = 0;
    float m_averageDayConsume = 0;
    qint64 m_completeTargetDay = 0;
    float m_completeTargetRate = 0;
    qint64 m_sportTargetWalkStep = 0;
    qint64 m_age = 0;
    double m_kilograms = 0;
    double m_userHeight = 0;
    qint64 m_sex = 0;
    float m_BMI = 0;
    bool m_bodyMassKnown = false;
    float m_singleDayBasicConsume = 0;
    QList<ui::AttributedString> m_personBasicInfo;
    std::optional<QString> m_calorieDescription;
    double m_calorieImageViewWidth = 0;
    std::optional<QString> m_stepTotalDescription;
    double m_stepImageViewWidth = 0;
    QList<double> m_animationHeightArray;
    bool m_userInfoModify = false;
    bool m_sportTargetWalkStepAppear = false;

    ui::ImageView *m_avatarImageView = nullptr;
    QList<ui::Label *> m_userInfoArrayLabel;
    ui::Control *m_headerControl = nullptr;
    QZVDataCenterExchangeView *m_stepView = nullptr;
    QZVDataCenterExchangeView *m_consumeView = nullptr;
    QZVDataCenterExchangeView *m_stepTotalView = nullptr;
    QZVDataCenterExchangeView *m_consumeTotalView = nullptr;
    QZVDataCenterAnimationImageView *m_stepTotalImageView = nullptr;
    QZVDataCenterAnimationImageView *m_consumeTotalImageView = nullptr;
    ui::Control *m_sportTargetView = nullptr;
    QZVDataCenterExchangeView *m_BMIView = nullptr;
    QZVDataCenterExchangeView *m_basicConsumeView = nullptr;
    ui::Label *m_sportTargetStepNumberLabel = nullptr;
    ui::Label *m_completeDayLabel = nullptr;
    ui::Label *m_completeRateLabel = nullptr;
};
