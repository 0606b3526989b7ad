#include "GalleryStage.h"

#include "platform/Localization.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

GalleryStage::GalleryStage()
    : m_window(std::make_unique<ui::Window>())
{
}

GalleryStage::~GalleryStage()
{
    // The data folder outlives the stage: the next scene starts in the default language.
    if (m_languageChosen) {
        UserDefaults::standard().removeObjectForKey(QStringLiteral("AppleLanguages"));
        Localization::reload();
    }
}

void GalleryStage::useLanguage(const QString &language)
{
    UserDefaults::standard().setObject(QVariantList{language}, QStringLiteral("AppleLanguages"));
    Localization::reload();
    m_languageChosen = true;
}

void GalleryStage::show(ui::ViewController *root)
{
    m_window->setRootViewController(root);
    m_window->makeKeyAndVisible();
    advance(0);
}

void GalleryStage::advance(double seconds)
{
    Scheduler::instance().advance(seconds);
    QCoreApplication::sendPostedEvents();
    m_window->layoutIfNeeded();
}

QImage GalleryStage::capture()
{
    m_window->layoutIfNeeded();
    // The screens' widgets follow what the animations show at this moment.
    return m_window->snapshot();
}
