#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "shell/base/BaseScrollController.h"

#include <QMetaObject>
#include <QRectF>

namespace ui {
class Button;
class Control;
class ImageView;
class Label;
class Switch;
class View;
}

// Today's cups of water against a goal of eight: a cup that fills with moving water, a
// bar, add and remove buttons, and the switch of the daily drink reminders with the row
// that opens the plan. The count is kept per day in the user defaults.
class QZVDrinkReminderController : public BaseScrollController, public ui::AlertViewDelegate
{
    Q_OBJECT
public:
    static const QString glassesOfDrinkKey;     // "glassessOfDrinkKey"
    static const QString drinkRemindDateKey;    // "drinkRemindDateRecord"
    static const QString drinkRemindSwitchKey;  // "drinkRemindSwitchKey"
    static const QString firstWaveKey;
    static const QString secondWaveKey;
    static const QString thirdWaveKey;
    static constexpr qint64 goalCups = 8;
    static constexpr qint64 mostCups = 99;
    static constexpr double levelDuration = 1.0;
    static constexpr double waveDuration = 13.0;

    QZVDrinkReminderController() = default;

    qint64 glassesOfDrink() const { return m_glassesOfDrink; }
    bool drinkRemindSwitchOpen() const { return m_drinkRemindSwitchOpen; }
    QRectF firstWaterFrame() const { return m_firstWaterFrame; }
    QRectF secondWaterFrame() const { return m_secondWaterFrame; }
    ui::Label *glassesOfDrinkLabel() const { return m_glassesOfDrinkLabel; }
    ui::View *drinkProgressBarBg() const { return m_drinkProgressBarBg; }
    ui::Label *drinkProgressBar() const { return m_drinkProgressBar; }
    ui::View *cupBackgroundView() const { return m_cupBackgroundView; }
    ui::ImageView *firstWaterImageView() const { return m_firstWaterImageView; }
    ui::ImageView *secondWaterImageView() const { return m_secondWaterImageView; }
    ui::ImageView *cupImageView() const { return m_cupImageView; }
    ui::Button *addButton() const { return m_addButton; }
    ui::Button *decButton() const { return m_decButton; }
    ui::Label *cupCapacityLabel() const { return m_cupCapacityLabel; }
    ui::Switch *drinkRemindSwitch() const { return m_drinkRemindSwitch; }
    ui::Control *reminderRow() const { return m_reminderRow; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void tapOnAddButton();
    void tapOnDecButton();
    void tapOnCell();
    void tapOnDrinkRemindSwitch();
    void didBecomeActiveNotification();
    void willResignActiveNotification();

    void alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex) override;

    // "yyyyMMdd" of now in the local time zone.
    static QString getCurrentTimeString();

private:
    void localDataInitialize();
    void subviewsLoad();
    void progressBarLoad(double top);
    void cupLoad();
    void reminderRowLoad();
    void subviewsLayout();
    // A new day since the stored one: the count starts again from 0 (stored with its day).
    // True when it did.
    bool resetForNewDay();
    void storeCount();
    void showLevel();
    // The count on the label and the level, moved over 1.0 s or at once.
    void showCount(bool animated);
    void waterRaiseAnimation();
    void waterWaveAnimation();
    void firstWaveDidStop();
    void addAnimation();
    void removeAnimation();
    void addObserver();
    void removeObserver();

    qint64 m_glassesOfDrink = 0;
    bool m_drinkRemindSwitchOpen = false;
    bool m_wavesRunning = false;
    quint64 m_waveRun = 0; // each start of the waves is a new run
    QRectF m_firstWaterFrame;
    QRectF m_secondWaterFrame;
    double m_cupHeight = 0;
    ui::Label *m_goalLabel = nullptr;
    ui::Label *m_glassesOfDrinkLabel = nullptr;
    ui::View *m_drinkProgressBarBg = nullptr;
    ui::Label *m_drinkProgressBar = nullptr;
    ui::View *m_cupBackgroundView = nullptr;
    ui::ImageView *m_firstWaterImageView = nullptr;
    ui::ImageView *m_secondWaterImageView = nullptr;
    ui::ImageView *m_cupImageView = nullptr;
    ui::Button *m_addButton = nullptr;
    ui::Button *m_decButton = nullptr;
    ui::Label *m_cupCapacityLabel = nullptr;
    ui::Control *m_reminderRow = nullptr;
    ui::Switch *m_drinkRemindSwitch = nullptr;
    QList<QMetaObject::Connection> m_observers;
};
