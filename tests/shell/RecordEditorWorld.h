#pragma once

#include "shell/TabBarTestWorld.h"

#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "shell/base/BaseNavigationController.h"
#include "shell/hud/BOHUDManager.h"
#include "shell/tabbar/MainPageHandBack.h"
#include "shell/tabbar/MainPagePlaceholder.h"
#include "shell/tabbar/ShellScreens.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/datacenter/RecordedInfoConversion.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"

#include <optional>

// The tab bar on the window (the test world installs the editors as the launch does), and the ways to read what an editor left: the HUD, the alerts, the store and the main
// page's hand-back.
class RecordEditorWorld : public TabBarTestWorld
{
protected:
    void SetUp() override
    {
        TabBarTestWorld::SetUp();
        // The placeholder first tab reports the day an editor hands back, whatever the real
        // main page then does with it.
        ShellScreens::setFactory(ShellScreens::Slot::MainPage, [] { return new MainPagePlaceholder; });
        showTabs();
    }

    // Pushes the editor of the slot on the first tab and lets it appear.
    template <class Editor>
    Editor *open(ShellScreens::Slot slot, const QZVMainPageRecordedInfo *record)
    {
        auto *editor = dynamic_cast<Editor *>(ShellScreens::createRecordEditor(slot, record));
        static_cast<BaseNavigationController *>(tab(0))->pushViewController(editor, false);
        settle();
        advance(0.1);
        return editor;
    }

    ui::ViewController *topScreen() const { return tab(0)->topViewController(); }

    static qint64 today() { return qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday()); }
    static qint64 daysFromToday(int days) { return LocalCalendar::dayStartAddingDays(today(), days); }
    static QString text(const char *key) { return LocalizedString(QLatin1String(key)); }

    // Stores a record of the kind on the day, at 09:30, with the status.
    static QZVMainPageRecordedInfo storedRecord(qint64 type, qint64 day, qint64 status)
    {
        QZVMainPageRecordedInfo record;
        record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        record.infoType = type;
        record.timeDate = day;
        record.timeStart = day + 9 * 3600 + 30 * 60;
        record.infoStatusFlag = status;
        return record;
    }
    static void store(const QZVMainPageRecordedInfo &record)
    {
        ASSERT_TRUE(QZVDataCenter::defaultCenter()->recordedInfoSave(&record));
    }
    // The stored record with that key and kind, deleted ones included.
    static std::optional<QZVMainPageRecordedInfo> storedWithKey(const QString &key, qint64 type)
    {
        QZVMainPageRecordedInfo probe;
        probe.infoKey = key;
        probe.infoType = type;
        const auto entity = QZVDataCenter::defaultCenter()->infoEntityWithRecordInfo(&probe);
        if (!entity)
            return std::nullopt;
        return RecordedInfoConversion::recordFromEntity(*entity);
    }

    // The HUD on the window now, if any, and whether it shows the failure cross.
    ui::ProgressHUD *hud() const
    {
        ui::ProgressHUD *found = nullptr;
        for (ui::View *view : window->subviews())
            if (auto *candidate = qobject_cast<ui::ProgressHUD *>(view))
                found = candidate;
        return found;
    }
    QString hudText() const { return hud() ? hud()->labelText() : QString(); }
    static bool hudShowsCross() { return BOHUDManager::defaultManager()->customSuccessSignImageView()->highlighted(); }

    static ui::AlertView *alert()
    {
        const QList<ui::AlertView *> alerts = ui::AlertView::visibleAlertViews();
        return alerts.isEmpty() ? nullptr : alerts.constLast();
    }
    static MainPageHandBack *mainPage() { return MainPageHandBack::firstTabRoot(); }
    // The day the main page shows after a reload it was asked for.
    static QString mainPageDayText() { return dynamic_cast<MainPagePlaceholder *>(mainPage())->shownDayText(); }
};
