#pragma once

#include "platform/ui/TableViewCell.h"

#include <QFont>
#include <QVariantList>

namespace ui {
class ImageView;
class Label;
}

// The day page's summary row: one sentence judging the day's steps against the step
// target, an appraisal icon and a decorative picture. The sentence is drawn in the font and
// within the width that the day page measures for the row's height, so it is never clipped.
class QZVMainPageHeaderTableViewCell : public ui::TableViewCell
{
    Q_OBJECT
public:
    static constexpr char cellReuseIdentifier[] = "firstCell";

    struct Grade {
        QString textKey;  // empty when no grade applies
        QString iconName; // an image name, empty with the text
    };

    explicit QZVMainPageHeaderTableViewCell(const QString &reuseIdentifier = QString::fromLatin1(cellReuseIdentifier));

    // The day's totals: steps, distance, kilocalories, new-record flag. All four are needed;
    // a shorter list shows no sentence.
    QVariantList values() const { return m_values; }
    void setValues(const QVariantList &values);
    void updateUI();

    // The grade of a day's totals against the profile's step target.
    static Grade gradeWithValues(const QVariantList &values);
    // The localised sentence of that grade ("" when none).
    static QString summarySentence(const QVariantList &values);
    static QFont sentenceFont();
    // The sentence's wrapping width in a row of the given width.
    static double sentenceWidth(double rowWidth);

    ui::Label *dailySportDescribeLabel() const { return m_dailySportDescribeLabel; }
    ui::ImageView *sportStateImageView() const { return m_sportStateImageView; }
    ui::ImageView *mainPageImageView() const { return m_mainPageImageView; }

protected:
    void layoutSubviews() override;

private:
    QVariantList m_values;
    ui::Label *m_dailySportDescribeLabel = nullptr;
    ui::ImageView *m_sportStateImageView = nullptr;
    ui::ImageView *m_mainPageImageView = nullptr;
};
