/*
 * Keeps one process-wide set of screen factories and hands out screens from it, with placeholders
 * when no factory is installed. Slot screens live in a map keyed by Slot; every other kind has its
 * own std::function field. Each setter replaces the stored factory, so a later install overrides
 * an earlier one, and installing an empty function brings the placeholder back. Plain slot
 * factories are wrapped into record-editor factories that ignore the record, so create and
 * createRecordEditor share one lookup.
 */
#include "ShellScreens.h"

#include "platform/Localization.h"
#include "platform/Singletons.h"
#include "shell/screens/PlainGPSSportCell.h"
#include "shell/screens/SleepPatternPlaceholder.h"
#include "shell/tabbar/MainPagePlaceholder.h"
#include "shell/tabbar/PlaceholderScreen.h"
#include "shell/tabbar/QZVAppProfileScreen.h"

#include <map>

namespace {

// All factories sit in one struct so that a single SingletonHolder instance owns them. Every field
// starts empty.
struct Factories {
    std::map<ShellScreens::Slot, ShellScreens::RecordEditorFactory> bySlot;
    ShellScreens::GPSSportDisplayFactory gpsSportDisplay;
    ShellScreens::SleepPatternFactory sleepPattern;
    ShellScreens::DayShareCardFactory dayShareCard;
    ShellScreens::PersonCentreFactory personCentre;
    ShellScreens::OrskDfuFactory orskDfu;
    ShellScreens::GPSSportCellFactory gpsSportCell;
    std::function<QZVAppProfileScreen *()> appProfile;
};

Factories &factories()
{
    return *SingletonHolder<Factories>::instance();
}

QString placeholderTitle(ShellScreens::Slot slot)
{
    switch (slot) {
    case ShellScreens::Slot::MainPage: return LocalizedString(QStringLiteral("homepage"));
    case ShellScreens::Slot::Ranking: return LocalizedString(QStringLiteral("running_action_rank"));
    case ShellScreens::Slot::Discover: return LocalizedString(QStringLiteral("finder"));
    case ShellScreens::Slot::Me: return LocalizedString(QStringLiteral("mine"));
    case ShellScreens::Slot::WeightEditor: return LocalizedString(QStringLiteral("add_weight"));
    case ShellScreens::Slot::FeelingEditor: return LocalizedString(QStringLiteral("add_picture"));
    case ShellScreens::Slot::SportEditor: return LocalizedString(QStringLiteral("add_sport"));
    }
    // This is reached only for a value outside the enumerators, which gives an empty title.
    return {};
}

// A placeholder titled with the name the screen has in the screen registry.
ui::ViewController *placeholder(const char *name)
{
    return new PlaceholderScreen(QString::fromLatin1(name));
}

} // namespace

namespace ShellScreens {

void setFactory(Slot slot, Factory factory)
{
    RecordEditorFactory withoutRecord;
    // An empty factory stays empty rather than being wrapped, so the slot keeps falling back to
    // its placeholder. A wrapped empty function would count as installed, and calling it would
    // throw std::bad_function_call.
    if (factory)
        withoutRecord = [factory = std::move(factory)](const QZVMainPageRecordedInfo *) { return factory(); };
    setRecordEditorFactory(slot, std::move(withoutRecord));
}

ui::ViewController *create(Slot slot)
{
    // Tab roots and new-record editors are both asked for with a null record.
    return createRecordEditor(slot, nullptr);
}

void setRecordEditorFactory(Slot slot, RecordEditorFactory factory)
{
    factories().bySlot[slot] = std::move(factory);
}

ui::ViewController *createRecordEditor(Slot slot, const QZVMainPageRecordedInfo *record)
{
    const auto &bySlot = factories().bySlot;
    // A slot that is present in the map but holds an empty function counts as not installed.
    if (auto it = bySlot.find(slot); it != bySlot.end() && it->second)
        return it->second(record);
    // The main page gets MainPagePlaceholder, not a plain PlaceholderScreen, so that
    // MainPageHandBack::firstTabRoot still finds a receiver for the editors' hand-back.
    if (slot == Slot::MainPage)
        return new MainPagePlaceholder;
    return new PlaceholderScreen(placeholderTitle(slot));
}

void setGPSSportDisplayFactory(GPSSportDisplayFactory factory)
{
    factories().gpsSportDisplay = std::move(factory);
}

ui::ViewController *createGPSSportDisplay(const QZVMainPageRecordedInfo &record)
{
    const auto &factory = factories().gpsSportDisplay;
    return factory ? factory(record) : placeholder("gps");
}

void setSleepPatternFactory(SleepPatternFactory factory)
{
    factories().sleepPattern = std::move(factory);
}

ui::ViewController *createSleepPattern(QZVSleepPatternViewControllerDelegate *delegate, qint64 dateBeginningMainPage)
{
    const auto &factory = factories().sleepPattern;
    // The sleep placeholder is given the delegate and the day, unlike the titled placeholders, so
    // it can report the day back.
    return factory ? factory(delegate, dateBeginningMainPage) : new SleepPatternPlaceholder(delegate, dateBeginningMainPage);
}

void setDayShareCardFactory(DayShareCardFactory factory)
{
    factories().dayShareCard = std::move(factory);
}

ui::ViewController *createDayShareCard(qint64 dateBeginningTimeStamp)
{
    const auto &factory = factories().dayShareCard;
    return factory ? factory(dateBeginningTimeStamp) : placeholder("day-share");
}

void setPersonCentreFactory(PersonCentreFactory factory)
{
    factories().personCentre = std::move(factory);
}

ui::ViewController *createPersonCentre(bool sportTargetClick)
{
    const auto &factory = factories().personCentre;
    return factory ? factory(sportTargetClick) : placeholder("person-centre");
}

void setOrskDfuFactory(OrskDfuFactory factory)
{
    factories().orskDfu = std::move(factory);
}

ui::ViewController *createOrskDfu(const QString &mainFileUrl, const QString &datFileUrl)
{
    const auto &factory = factories().orskDfu;
    return factory ? factory(mainFileUrl, datFileUrl) : placeholder("orsk-dfu");
}

void setGPSSportCellFactory(GPSSportCellFactory factory)
{
    factories().gpsSportCell = std::move(factory);
}

ui::TableViewCell *createGPSSportCell()
{
    const auto &factory = factories().gpsSportCell;
    // The fallback is a concrete cell and not a titled placeholder, because a table cell is
    // required here rather than a screen.
    return factory ? factory() : new PlainGPSSportCell;
}

void setAppProfileFactory(std::function<QZVAppProfileScreen *()> factory)
{
    factories().appProfile = std::move(factory);
}

QZVAppProfileScreen *createAppProfile()
{
    const auto &factory = factories().appProfile;
    return factory ? factory() : new QZVAppProfileScreen();
}

} // namespace ShellScreens
