#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ui {
class TableViewCell;
class ViewController;
}
class QZVAppProfileScreen;
class QZVSleepPatternViewControllerDelegate;
struct QZVMainPageRecordedInfo;

// The screens that one library opens and a later one owns, so the opener never includes the
// owner's header: the four tab roots, the record editors, the stored GPS workout, the sleep
// screen, the day share card, the person centre, the Orsk firmware update, the GPS row of
// the day table and the introduction pages. The owning library installs each factory in its
// registerScreens(); until then a placeholder stands in, titled by its kind. Screens that
// take no input, or only a text, are opened through ScreenRegistry instead.
namespace ShellScreens {

enum class Slot { MainPage, Ranking, Discover, Me, WeightEditor, FeelingEditor, SportEditor };

// A screen of a slot with no input: a tab root, or a record editor for a new record.
using Factory = std::function<ui::ViewController *()>;
void setFactory(Slot slot, Factory factory);
ui::ViewController *create(Slot slot);

// The weight, mood and sport editors take the record to edit (`setWeightInfo:`,
// `setFeelingInfo:`, `setSportInfo:`), or null for a new record.
using RecordEditorFactory = std::function<ui::ViewController *(const QZVMainPageRecordedInfo *record)>;
void setRecordEditorFactory(Slot slot, RecordEditorFactory factory);
ui::ViewController *createRecordEditor(Slot slot, const QZVMainPageRecordedInfo *record);

// The GPS screen showing a stored workout (`setGPSSportInfo:`).
using GPSSportDisplayFactory = std::function<ui::ViewController *(const QZVMainPageRecordedInfo &record)>;
void setGPSSportDisplayFactory(GPSSportDisplayFactory factory);
ui::ViewController *createGPSSportDisplay(const QZVMainPageRecordedInfo &record);

// The sleep screen, opened on the day starting at `dateBeginningMainPage`. Its placeholder
// tells the delegate that day when its back button leaves it.
using SleepPatternFactory =
    std::function<ui::ViewController *(QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage)>;
void setSleepPatternFactory(SleepPatternFactory factory);
ui::ViewController *createSleepPattern(QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage);

// The share card of the day starting at `dateBeginningTimeStamp`.
using DayShareCardFactory = std::function<ui::ViewController *(qint64 dateBeginningTimeStamp)>;
void setDayShareCardFactory(DayShareCardFactory factory);
ui::ViewController *createDayShareCard(qint64 dateBeginningTimeStamp);

// The person centre; with `sportTargetClick` it opens at the step target (`setIsSportTargetClick:`).
using PersonCentreFactory = std::function<ui::ViewController *(bool sportTargetClick)>;
void setPersonCentreFactory(PersonCentreFactory factory);
ui::ViewController *createPersonCentre(bool sportTargetClick);

// The Orsk firmware update with the image's and the init packet's addresses.
using OrskDfuFactory = std::function<ui::ViewController *(const QString &mainFileUrl, const QString &datFileUrl)>;
void setOrskDfuFactory(OrskDfuFactory factory);
ui::ViewController *createOrskDfu(const QString &mainFileUrl, const QString &datFileUrl);

// The day table's GPS row: a cell that is also a QZVGPSSportCellRecordReceiver. Until the
// workout card is installed, a plain cell showing the workout's time.
using GPSSportCellFactory = std::function<ui::TableViewCell *()>;
void setGPSSportCellFactory(GPSSportCellFactory factory);
ui::TableViewCell *createGPSSportCell();

void setAppProfileFactory(std::function<QZVAppProfileScreen *()> factory);
QZVAppProfileScreen *createAppProfile();

} // namespace ShellScreens
