/*
 * Shows and keeps today's count of cups. Loading builds the goal text, a bar inside a clipping
 * track, a clipping cup view holding two wave pictures behind the cup picture with add and remove
 * buttons, and a bottom row with the reminder switch. The count lives in m_glassesOfDrink and in
 * the user defaults beside the day it belongs to; resetForNewDay runs before each change, on
 * reactivation and on time changes, so a count from an earlier day is zeroed first. showLevel
 * turns the count into the bar's offset and the water's top. Appearing starts the waves and
 * connects to application state; disappearing or going inactive stops the waves.
 */
#include "QZVDrinkReminderController.h"

#include "QZVDrinkPlanController.h"
#include "QZVDrinkRemindInfo.h"
#include "QZVLocalNotification.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/app/Application.h"
#include "platform/notifications/LocalNotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/helpers/BOAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"

#include <QPointer>

namespace {

constexpr qint64 drinkReminderBackgroundColour = 0xF4F3F3;
constexpr double goalLeft = 13;
constexpr double goalTop = 25;
constexpr double goalFontSize = 13;
constexpr double trackGap = 10;
constexpr double trackHeight = 5;
constexpr qint64 trackColour = 0xDCD7CD;
constexpr qint64 barColour = 0xF47424;
constexpr qint64 countColour = 0x40464E;
constexpr qint64 greyTextColour = 0xB0B0B0;
// Subtracted from the screen height to place the reminder row, and from the cup's room in the
// compact layout.
constexpr double navigationBarBottom = 64;
constexpr double rowHeight = 50;
constexpr double rowBottomMargin = 30;
constexpr double rowTitleLeft = 20;
constexpr double rowTitleTop = 11;
constexpr double rowTitleFontSize = 13;
constexpr double rowSubtitleGap = 5;
constexpr double rowSubtitleFontSize = 10;
constexpr double switchRightInset = 60;
constexpr QSizeF switchSize{40, 22};
constexpr double switchTop = 10;
// The cup picture's proportions, and the two layouts.
constexpr double cupPictureWidth = 640;
constexpr double cupPictureHeight = 605;
constexpr double compactCupPictureHeight = 604;
constexpr QSizeF roomyCup{320, 302};
constexpr double roomyButtonSize = 40;
constexpr double compactButtonSize = 35;
constexpr double roomyCapacityFont = 10;
constexpr double compactCapacityFont = 8;
constexpr double roomyCountFont = 60;
constexpr double compactCountFont = 48;
constexpr double roomyCountHeight = 50;
constexpr double compactCountHeight = 35;
constexpr double roomyCountRise = 5;
// After its first pass the first wave is put half a point left of the screen's right edge and made
// one point wider.
constexpr double waveOverlap = 0.5;
constexpr double waveWidening = 1.0;

// Creates a label already sized to its one text, so callers only set its origin.
ui::Label *fittedLabel(const QString &text, const QFont &font, qint64 colour)
{
    auto *label = new ui::Label;
    label->setFont(font);
    label->setTextColor(Hex::colorWithHex(colour));
    label->setText(text);
    label->sizeToFit();
    return label;
}

// Checked before the first wave's motion is continued, so no new motion is added while the
// application is inactive.
bool applicationIsActive()
{
    return Application::sharedApplication()->applicationState() == Application::State::Active;
}

// Moves only the vertical position; the left edge and the size are kept, so the level can change
// without resizing the water.
void moveTop(ui::View *view, double top)
{
    view->setFrame(QRectF(QPointF(view->frame().left(), top), view->frame().size()));
}

} // namespace

// Keys of the user defaults; stored values are found by these exact strings, so changing one loses
// the stored count, day or switch.
const QString QZVDrinkReminderController::glassesOfDrinkKey = QStringLiteral("glassessOfDrinkKey");
const QString QZVDrinkReminderController::drinkRemindDateKey = QStringLiteral("drinkRemindDateRecord");
const QString QZVDrinkReminderController::drinkRemindSwitchKey = QStringLiteral("drinkRemindSwitchKey");
// Names under which the wave motions are added to their views.
const QString QZVDrinkReminderController::firstWaveKey = QStringLiteral("firstWaterWave");
const QString QZVDrinkReminderController::secondWaveKey = QStringLiteral("secondWaterWave");
const QString QZVDrinkReminderController::thirdWaveKey = QStringLiteral("firstWaterWaveAgain");

// Today's date string; resetForNewDay compares it by string equality with the stored day.
QString QZVDrinkReminderController::getCurrentTimeString()
{
    return BOTimeStampAssistor::localStringWithTimeStamp(BOTimeStampAssistor::getCurrentTime());
}

// Data comes before the subviews: cupLoad writes the restored count into its label.
void QZVDrinkReminderController::viewDidLoad()
{
    BaseScrollController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(drinkReminderBackgroundColour));
    localDataInitialize();
    setTitleText(LocalizedString("drink_remind_title"));
    subviewsLoad();
}

void QZVDrinkReminderController::localDataInitialize()
{
    // On a new day resetForNewDay has already set the count to 0; only on the same day is the
    // stored count read. The clamp keeps it in 0...99, so a stored 150 shows as 99 and a negative
    // one as 0.
    if (!resetForNewDay())
        m_glassesOfDrink = UserDefaults::standard().integerForKey(glassesOfDrinkKey);
    m_glassesOfDrink = std::clamp<qint64>(m_glassesOfDrink, 0, mostCups);
    // Used only for the switch's starting state in reminderRowLoad.
    m_drinkRemindSwitchOpen = UserDefaults::standard().boolForKey(drinkRemindSwitchKey);
}

bool QZVDrinkReminderController::resetForNewDay()
{
    const QString today = getCurrentTimeString();
    // Same stored day: nothing is touched and false is returned.
    if (UserDefaults::standard().stringForKey(drinkRemindDateKey) == today)
        return false;
    m_glassesOfDrink = 0;
    // The new day and a count of 0 are written and synchronized together, so any count stored
    // afterwards is paired with today's date.
    UserDefaults::standard().setObject(today, drinkRemindDateKey);
    UserDefaults::standard().setInteger(0, glassesOfDrinkKey);
    UserDefaults::standard().synchronize();
    return true;
}

// Order matters: the bar goes under the goal text's bottom, the base height is taken from the
// reminder row's bottom, and subviewsLayout reads both the track's bottom and that base height to
// place the cup, so layout comes last.
void QZVDrinkReminderController::subviewsLoad()
{
    m_goalLabel = fittedLabel(LocalizedString("drink_8_cup"), ShellFonts::textFont(goalFontSize), 0x000000);
    m_goalLabel->setFrame(QRectF(QPointF(goalLeft, goalTop), m_goalLabel->frame().size()));
    baseView()->addSubview(m_goalLabel);
    progressBarLoad(m_goalLabel->frame().bottom() + trackGap);
    cupLoad();
    reminderRowLoad();
    setBaseViewBaseHeight(m_reminderRow->frame().bottom() + rowBottomMargin);
    subviewsLayout();
}

void QZVDrinkReminderController::progressBarLoad(double top)
{
    // The track spans the screen less 13 on each side.
    const double width = ui::Window::screenBounds().width() - 2 * goalLeft;
    m_drinkProgressBarBg = new ui::View(QRectF(goalLeft, top, width, trackHeight));
    m_drinkProgressBarBg->setBackgroundColor(Hex::colorWithHex(trackColour));
    m_drinkProgressBarBg->setClipsToBounds(true);
    baseView()->addSubview(m_drinkProgressBarBg);
    // The bar is as wide as the track but starts one full width to the left, where the clipping
    // track hides it; showLevel slides it right by an eighth of the width per cup.
    m_drinkProgressBar = new ui::Label(QRectF(-width, 0, width, trackHeight));
    m_drinkProgressBar->setBackgroundColor(Hex::colorWithHex(barColour));
    m_drinkProgressBarBg->addSubview(m_drinkProgressBar);
}

void QZVDrinkReminderController::cupLoad()
{
    m_cupBackgroundView = new ui::View;
    m_cupBackgroundView->setBackgroundColor(Qt::transparent);
    // Clips the waves, which start one cup height below the cup and move sideways past its edges.
    m_cupBackgroundView->setClipsToBounds(true);
    baseView()->addSubview(m_cupBackgroundView);
    m_firstWaterImageView = new ui::ImageView(ui::Image::named(QStringLiteral("me_waterWave")));
    m_secondWaterImageView = new ui::ImageView(ui::Image::named(QStringLiteral("me_waterWave")));
    m_cupBackgroundView->addSubview(m_firstWaterImageView);
    m_cupBackgroundView->addSubview(m_secondWaterImageView);
    // Added after the two wave pictures, so the cup draws over the water.
    m_cupImageView = new ui::ImageView(ui::Image::named(QStringLiteral("me_waterCup")));
    m_cupImageView->setUserInteractionEnabled(true);
    m_cupBackgroundView->addSubview(m_cupImageView);

    m_decButton = new ui::Button;
    m_decButton->setImage(ui::Image::named(QStringLiteral("me_drinkDec")));
    m_decButton->addTarget(ui::TouchUpInside, [this] { tapOnDecButton(); }, this);
    m_cupBackgroundView->addSubview(m_decButton);
    m_addButton = new ui::Button;
    m_addButton->setImage(ui::Image::named(QStringLiteral("me_drinkAdd")));
    m_addButton->addTarget(ui::TouchUpInside, [this] { tapOnAddButton(); }, this);
    m_cupBackgroundView->addSubview(m_addButton);

    m_glassesOfDrinkLabel = new ui::Label;
    m_glassesOfDrinkLabel->setTextColor(Hex::colorWithHex(countColour));
    m_glassesOfDrinkLabel->setFont(ui::Font::systemFont(compactCountFont));
    // Starts at the compact size; subviewsLayout switches to 60 in the roomy layout, and either
    // way the text shrinks to fit the label's width.
    m_glassesOfDrinkLabel->setAdjustsFontSizeToFitWidth(true);
    m_glassesOfDrinkLabel->setTextAlignment(ui::TextAlignment::Center);
    m_glassesOfDrinkLabel->setText(QString::number(m_glassesOfDrink));
    m_cupBackgroundView->addSubview(m_glassesOfDrinkLabel);

    m_cupCapacityLabel = new ui::Label;
    m_cupCapacityLabel->setTextColor(Hex::colorWithHex(greyTextColour));
    m_cupCapacityLabel->setText(LocalizedString("cup_capacity"));
    m_cupBackgroundView->addSubview(m_cupCapacityLabel);
}

void QZVDrinkReminderController::reminderRowLoad()
{
    const QRectF screen = ui::Window::screenBounds();
    // The row sits at the bottom: screen height less the 64 bar, its own 50 and a 30 margin. On a
    // 568-high screen its top is 568 − 64 − 50 − 30 = 424.
    m_reminderRow = new ui::Control(
        QRectF(0, screen.height() - navigationBarBottom - rowHeight - rowBottomMargin, screen.width(), rowHeight));
    m_reminderRow->setBackgroundColor(Qt::white);
    m_reminderRow->addTarget(ui::TouchUpInside, [this] { tapOnCell(); }, this);
    baseView()->addSubview(m_reminderRow);

    ui::Label *title =
        fittedLabel(LocalizedString("open_drink_remind"), ShellFonts::textFont(rowTitleFontSize), 0x000000);
    title->setFrame(QRectF(QPointF(rowTitleLeft, rowTitleTop), title->frame().size()));
    m_reminderRow->addSubview(title);
    ui::Label *subtitle = fittedLabel(LocalizedString("drink_one_hour_remind"),
                                      ShellFonts::textFont(rowSubtitleFontSize), greyTextColour);
    subtitle->setFrame(QRectF(QPointF(rowTitleLeft, title->frame().bottom() + rowSubtitleGap), subtitle->frame().size()));
    m_reminderRow->addSubview(subtitle);

    // Placed 60 from the screen's right edge, 10 down in the row.
    m_drinkRemindSwitch = new ui::Switch(QRectF(QPointF(screen.width() - switchRightInset, switchTop), switchSize));
    m_drinkRemindSwitch->setOnTintColor(Hex::colorWithHex(barColour));
    m_drinkRemindSwitch->setTintColor(Hex::colorWithHex(trackColour));
    // Starts from the stored setting; later toggles go through tapOnDrinkRemindSwitch.
    m_drinkRemindSwitch->setOn(m_drinkRemindSwitchOpen);
    m_drinkRemindSwitch->addTarget(ui::ValueChanged, [this] { tapOnDrinkRemindSwitch(); }, this);
    m_reminderRow->addSubview(m_drinkRemindSwitch);
}

void QZVDrinkReminderController::subviewsLayout()
{
    const QRectF screen = ui::Window::screenBounds();
    const double trackBottom = m_drinkProgressBarBg->frame().bottom();
    // Room for the cup: the screen height less the row and its margin, the track's bottom, and one
    // more row height.
    const double room = screen.height() - rowHeight - rowBottomMargin - trackBottom - rowHeight;
    // Roomy when that room holds the cup picture scaled to the screen width. On a 320 × 568 screen
    // with the track's bottom at 57, room = 568 − 50 − 30 − 57 − 50 = 381, and 320 / 640 × 605 =
    // 302.5, so the fixed 320 × 302 cup is used.
    const bool roomy = room >= screen.width() / cupPictureWidth * cupPictureHeight;
    QSizeF cup = roomyCup;
    if (!roomy) {
        // Compact: the height is the room less 64 and the width follows the picture's proportions;
        // room 300 gives height 236 and width 236 / 604 × 640 ≈ 250.
        const double height = room - navigationBarBottom;
        cup = QSizeF(height / compactCupPictureHeight * cupPictureWidth, height);
    }
    // Kept for showLevel, which divides this height into eighths.
    m_cupHeight = cup.height();
    m_cupBackgroundView->setFrame(QRectF(QPointF(0, 0), cup));
    // Centered across the screen, and vertically midway between the track's bottom and the
    // reminder row's top (the base height less the margin and the row).
    m_cupBackgroundView->setCenter(
        QPointF(screen.width() / 2, (baseViewBaseHeight() - rowHeight - rowBottomMargin + trackBottom) / 2));

    // Both waves are screen-wide and start one cup height down, below the visible cup, so at level
    // 0 no water shows; the second is placed right beside the first.
    m_firstWaterImageView->setFrame(QRectF(0, cup.height(), screen.width(), cup.height()));
    m_secondWaterImageView->setFrame(m_firstWaterImageView->frame().translated(screen.width(), 0));
    m_cupImageView->setFrame(QRectF(QPointF(0, 0), cup));

    const double buttonSize = roomy ? roomyButtonSize : compactButtonSize;
    // The buttons sit a fifth in from each side, a quarter of the way down; the count label fills
    // the gap between them.
    m_decButton->setFrame(QRectF(cup.width() / 5, cup.height() / 4, buttonSize, buttonSize));
    m_addButton->setFrame(QRectF(4 * cup.width() / 5 - buttonSize, cup.height() / 4, buttonSize, buttonSize));
    const double countLeft = m_decButton->frame().right();
    const double countWidth = m_addButton->frame().left() - countLeft;
    if (roomy) {
        m_glassesOfDrinkLabel->setFont(ui::Font::systemFont(roomyCountFont));
        // Roomy: the count is raised 5 above the buttons' top and is 50 high.
        m_glassesOfDrinkLabel->setFrame(
            QRectF(countLeft, m_decButton->frame().top() - roomyCountRise, countWidth, roomyCountHeight));
    } else {
        m_glassesOfDrinkLabel->setFrame(QRectF(countLeft, m_decButton->frame().top(), countWidth, compactCountHeight));
    }
    m_cupCapacityLabel->setFont(ui::Font::systemFont(roomy ? roomyCapacityFont : compactCapacityFont));
    m_cupCapacityLabel->sizeToFit();
    const QSizeF capacity = m_cupCapacityLabel->frame().size();
    // The capacity text starts four fifths across and rests on the cup's bottom.
    m_cupCapacityLabel->setFrame(QRectF(QPointF(4 * cup.width() / 5, cup.height() - capacity.height()), capacity));

    // These starting frames, with the waves below the cup, are what addAnimation and
    // didBecomeActiveNotification put the waves back to before each new run.
    m_firstWaterFrame = m_firstWaterImageView->frame();
    m_secondWaterFrame = m_secondWaterImageView->frame();
}

void QZVDrinkReminderController::viewWillAppear(bool animated)
{
    BaseScrollController::viewWillAppear(animated);
    addAnimation();
    addObserver();
}

void QZVDrinkReminderController::viewWillDisappear(bool animated)
{
    BaseScrollController::viewWillDisappear(animated);
    // removeAnimation clears m_wavesRunning before the motions are taken away, so a stop report
    // for that removal does not continue the first wave.
    removeAnimation();
    removeObserver();
}

void QZVDrinkReminderController::showLevel()
{
    // The goal is eight cups: more shows a full bar and a full cup.
    const double width = m_drinkProgressBarBg->bounds().width();
    const qint64 shown = std::min(m_glassesOfDrink, goalCups);
    const QRectF bar = m_drinkProgressBar->frame();
    // The bar's left is width / 8 × cups − width: with a 294 track and 3 cups, 36.75 × 3 − 294 =
    // −183.75, so 110.25 shows; at 8 cups it reaches 0 and fills the track.
    m_drinkProgressBar->setFrame(QRectF(width / goalCups * shown - width, bar.top(), bar.width(), bar.height()));
    // The water's top rises an eighth of the cup per cup: with a 302 cup and 2 cups, 302 − 75.5 =
    // 226.5; at 0 cups it stays at the cup's bottom.
    const double waterTop = m_cupHeight - m_cupHeight / goalCups * shown;
    moveTop(m_firstWaterImageView, waterTop);
    moveTop(m_secondWaterImageView, waterTop);
}

void QZVDrinkReminderController::waterRaiseAnimation()
{
    // Runs over 1.0 s from the waves' current tops, which addAnimation has just reset below the
    // cup, so the water rises from empty on each start.
    ui::Animation::animate(levelDuration, [this] { showLevel(); });
}

void QZVDrinkReminderController::waterWaveAnimation()
{
    // The first wave slides left by its own width, once; when that ends, firstWaveDidStop
    // continues it. The handler holds a guarded pointer and the run number of this start, so a
    // report arriving after the controller is gone, or after a newer start, is ignored.
    const double first = m_firstWaterImageView->center().x();
    ui::Animation::keyframes(m_firstWaterImageView, firstWaveKey, ui::AnimatedProperty::CenterX,
                             {first, first - m_firstWaterImageView->frame().width()}, waveDuration,
                             ui::AnimationRepeat{1}, [self = QPointer(this), run = m_waveRun](bool) {
                                 // Only the motion of the run still going counts; the screen
                                 // may be gone by the time an interrupted motion reports.
                                 if (self && run == self->m_waveRun)
                                     self->firstWaveDidStop();
                             });
    // The second wave starts one screen width to the right and slides two widths left in twice the
    // time, the same speed as the first, repeating without end.
    const double second = m_secondWaterImageView->center().x();
    ui::Animation::keyframes(m_secondWaterImageView, secondWaveKey, ui::AnimatedProperty::CenterX,
                             {second, second - 2 * m_secondWaterImageView->frame().width()}, 2 * waveDuration,
                             ui::AnimationRepeat{ui::AnimationRepeat::endless});
}

void QZVDrinkReminderController::firstWaveDidStop()
{
    // The first wave has run off; it follows the second from now on, half a point over it.
    // Not once the motion was taken away (the screen left, or the application went inactive).
    if (!m_wavesRunning || !applicationIsActive())
        return;
    // By now the second wave has moved one width left, so the first wave, placed near the right
    // edge, is about one screen width behind it and moves alike: two widths over 26 s, repeating.
    const double screenWidth = ui::Window::screenBounds().width();
    const QRectF frame = m_firstWaterImageView->frame();
    m_firstWaterImageView->setFrame(
        QRectF(screenWidth - waveOverlap, frame.top(), frame.width() + waveWidening, frame.height()));
    const double x = m_firstWaterImageView->center().x();
    ui::Animation::keyframes(m_firstWaterImageView, thirdWaveKey, ui::AnimatedProperty::CenterX,
                             {x, x - 2 * screenWidth}, 2 * waveDuration,
                             ui::AnimationRepeat{ui::AnimationRepeat::endless});
}

void QZVDrinkReminderController::addAnimation()
{
    BOAssistor::rectangleShow(m_firstWaterFrame, QStringLiteral("self.firstWaterFrame"));
    BOAssistor::rectangleShow(m_secondWaterFrame, QStringLiteral("self.secondWaterFrame"));
    // The waves are put back to their saved frames without animation, so the new motions are built
    // from the starting positions below the cup.
    ui::Animation::performWithoutAnimation([this] {
        m_firstWaterImageView->setFrame(m_firstWaterFrame);
        m_secondWaterImageView->setFrame(m_secondWaterFrame);
    });
    m_wavesRunning = true;
    // Each start gets a new run number, so a stop report from an earlier run fails the check in
    // waterWaveAnimation's handler.
    ++m_waveRun;
    waterWaveAnimation();
    waterRaiseAnimation();
}

void QZVDrinkReminderController::removeAnimation()
{
    m_wavesRunning = false;
    ui::Animation::removeAllAnimations(m_firstWaterImageView);
    ui::Animation::removeAllAnimations(m_secondWaterImageView);
}

void QZVDrinkReminderController::addObserver()
{
    // Old connections are dropped first, so appearing twice does not connect each signal twice.
    removeObserver();
    Application *application = Application::sharedApplication();
    m_observers = {
        connect(application, &Application::didBecomeActive, this, [this] { didBecomeActiveNotification(); }),
        connect(application, &Application::willResignActive, this, [this] { willResignActiveNotification(); }),
        // A count is never stored without its day: midnight while in sight starts the new day.
        connect(application, &Application::significantTimeChange, this, [this] {
            // showCount without animation sets the label to 0 and drops the bar and the water at
            // once.
            if (resetForNewDay())
                showCount(false);
        }),
    };
}

void QZVDrinkReminderController::removeObserver()
{
    for (const QMetaObject::Connection &observer : std::as_const(m_observers))
        disconnect(observer);
    m_observers.clear();
}

void QZVDrinkReminderController::storeCount()
{
    // Called after every tap, also when the count was already at a bound, so the stored count
    // always sits beside the day resetForNewDay just checked.
    UserDefaults::standard().setInteger(m_glassesOfDrink, glassesOfDrinkKey);
    UserDefaults::standard().synchronize();
}

void QZVDrinkReminderController::tapOnAddButton()
{
    qDebug("tapOnAddButton");
    // A tap after midnight first resets to 0 and stores the new day, so it counts toward the new
    // day: 0 becomes 1.
    resetForNewDay();
    // 99 is the limit; a tap at 99 changes nothing on screen.
    if (m_glassesOfDrink < mostCups) {
        ++m_glassesOfDrink;
        showCount(true);
    }
    storeCount();
}

void QZVDrinkReminderController::tapOnDecButton()
{
    qDebug("tapOnDecButton");
    resetForNewDay();
    // Never below 0; a tap at 0 changes nothing on screen.
    if (m_glassesOfDrink >= 1) {
        --m_glassesOfDrink;
        showCount(true);
    }
    storeCount();
}

void QZVDrinkReminderController::showCount(bool animated)
{
    m_glassesOfDrinkLabel->setText(QString::number(m_glassesOfDrink));
    // Changes from taps take the same 1.0 s as the rise when the screen appears.
    if (animated)
        ui::Animation::animate(levelDuration, [this] { showLevel(); });
    else
        showLevel();
}

void QZVDrinkReminderController::tapOnCell()
{
    qDebug("tapOnCell");
    // Opens the plan screen, pushed with animation.
    navigationController()->pushViewController(new QZVDrinkPlanController, true);
}

void QZVDrinkReminderController::tapOnDrinkRemindSwitch()
{
    qDebug("tapOnDrinkRemindSwitch");
    const bool on = m_drinkRemindSwitch->on();
    // Only switching on needs the permission; off always goes through, so reminders can
    // be stopped after notifications were forbidden.
    if (on && LocalNotificationCenter::instance()->currentUserNotificationTypes() == 0) {
        m_drinkRemindSwitch->setOn(false, true);
        auto *alert =
            new ui::AlertView(LocalizedString("drink_remind_title"), LocalizedString("drink_remind_authorized_body"),
                              this, LocalizedString("ok"), {});
        alert->show();
        return;
    }
    // Stored for both directions. On schedules the whole plan anew, with scheduleDrinkPlan
    // cancelling the old ones first; off cancels every drink notification.
    UserDefaults::standard().setBool(on, drinkRemindSwitchKey);
    QZVLocalNotification notifications;
    if (on) {
        notifications.scheduleDrinkPlan();
        return;
    }
    notifications.cancelLocalNotifications(QZVDrinkRemindInfo::shareDrinkRemindInfo()->userInfo());
}

void QZVDrinkReminderController::alertViewClickedButtonAtIndex(ui::AlertView *, qint64)
{
    // The one button only closes the alert.
}

void QZVDrinkReminderController::didBecomeActiveNotification()
{
    // Only the label is set here; the level follows from the new count of 0 when addAnimation's
    // rise calls showLevel.
    if (resetForNewDay())
        m_glassesOfDrinkLabel->setText(QStringLiteral("0"));
    // The frames go back first, so the restarted waves and the rise begin below the cup;
    // removeAnimation clears m_wavesRunning before addAnimation sets it again.
    ui::Animation::performWithoutAnimation([this] {
        m_firstWaterImageView->setFrame(m_firstWaterFrame);
        m_secondWaterImageView->setFrame(m_secondWaterFrame);
    });
    removeAnimation();
    addAnimation();
}

void QZVDrinkReminderController::willResignActiveNotification()
{
    // With m_wavesRunning false, the first wave's stop report does not continue the wave.
    removeAnimation();
}
