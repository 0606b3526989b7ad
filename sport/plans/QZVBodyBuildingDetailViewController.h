#pragma once

#include "FitnessPlanText.h"

#include "platform/ui/EdgeInsets.h"
#include "shell/base/BaseScrollController.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

namespace ui {
class ImageView;
class View;
}

// One fitness plan week by week: a card per week with the week's heading and its days on a
// time line, rest days as bubbles. The plan comes from the language's plan file, looked up
// by the plan's localised title.
class QZVBodyBuildingDetailViewController : public BaseScrollController
{
    Q_OBJECT
public:
    static constexpr double cardGap = 14;
    static constexpr double entryGap = 15;

    // `planFilePath` empty: the plan file of the running language.
    explicit QZVBodyBuildingDetailViewController(const QString &planFilePath = QString());

    QString titleString() const { return m_titleString; }
    void setTitleString(const QString &title) { m_titleString = title; }
    const QVariantMap &sportSchemeDic() const { return m_sportSchemeDic; }
    const QList<FitnessPlanText::Week> &weekplans() const { return m_weekplans; }
    const ui::EdgeInsets &edgeInsets() const { return m_edgeInsets; }
    // The week cards in order.
    const QList<ui::ImageView *> &weekCards() const { return m_weekCards; }

    void viewDidLoad() override;

    ui::ImageView *sectionImageWithContent(const FitnessPlanText::Week &week, const QString &imageName);
    ui::View *sportLabelWithContent(const QString &text);
    ui::View *restLabelSection();

private:
    void localDataInitialize();
    void imageViewLoad();
    double screenWidth();

    QString m_planFilePath;
    QString m_titleString;
    QVariantMap m_sportSchemeDic;
    QMap<QString, QString> m_backGroundPictrueDic;
    QList<FitnessPlanText::Week> m_weekplans;
    ui::EdgeInsets m_edgeInsets;
    QList<ui::ImageView *> m_weekCards;
};
