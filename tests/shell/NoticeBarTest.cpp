/*
 * Checks the shared notice bar, which shows each text as a BONoticeTextView placed on top of the
 * window. The cases advance the test clock to follow a notice rising in, turning from shown to
 * hiding, and being removed. They also check that a newer notice makes the older one fade at once.
 * noticeTextViews() lists the views the bar still tracks, with the newest last, and it empties as
 * they leave. Layout, plate insets, style and touch pass-through are checked on the views
 * themselves.
 */
#include "ui/UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/notice/BONoticeBar.h"
#include "shell/notice/BONoticeTextView.h"

#include <QPointer>

namespace {

class NoticeBarTest : public UiTestWorld
{
protected:
    BONoticeBar *bar() { return BONoticeBar::defaultBar(); }
    bool onWindow(BONoticeTextView *view) { return window->subviews().contains(view); }
};

TEST_F(NoticeBarTest, NoticeShowsAtOnceFadesAtThreeSecondsAndIsGoneAtThreeAndAThird)
{
    bar()->setNoticeText(QStringLiteral("Saved"));
    ASSERT_EQ(bar()->noticeTextViews().size(), 1);
    QPointer<BONoticeTextView> notice = bar()->noticeTextViews().constFirst();
    EXPECT_TRUE(onWindow(notice));
    EXPECT_EQ(notice->presentationAlpha(), 1.0) << "no fade-in";
    // In the 320 by 568 window used here the centre is x = 320 / 2 = 160 and y = 568 - 100 = 468.
    EXPECT_EQ(notice->center(), QPointF(160, 468)) << "the window's middle, 100 points above its bottom";
    EXPECT_EQ(notice->presentationCenter(), QPointF(160, 468 + 80)) << "it rises from 80 points below";
    advance(0.2);
    // After 0.2 s the view sits 10 points above its resting centre at the peak of the bounce. By
    // 0.4 s the status is shown.
    EXPECT_NEAR(notice->presentationCenter().y(), 468 - 10, 1e-3) << "overshoots by 10";
    advance(0.2);
    EXPECT_EQ(notice->status(), BONoticeTextViewStatusShown);
    // At 0.4 s plus 2.59 s it is just under 3 s and still opaque. At exactly 3.0 s the status
    // turns to hiding.
    advance(2.59);
    EXPECT_EQ(notice->presentationAlpha(), 1.0);
    advance(0.01);
    EXPECT_EQ(notice->status(), BONoticeTextViewStatusHiding);
    // The fade lasts about a third of a second. Half-way through, alpha lies in the middle band,
    // and at 3.35 s the view is off the window and dropped from the list.
    advance(0.175);
    EXPECT_GT(notice->presentationAlpha(), 0.2);
    EXPECT_LT(notice->presentationAlpha(), 0.8);
    advance(0.175);
    EXPECT_FALSE(notice && onWindow(notice));
    EXPECT_TRUE(bar()->noticeTextViews().isEmpty());
}

TEST_F(NoticeBarTest, NewerNoticeMakesTheOlderFadeAtOnce)
{
    bar()->setNoticeText(QStringLiteral("First"));
    QPointer<BONoticeTextView> first = bar()->noticeTextViews().constFirst();
    advance(1.0);
    // The newer notice takes the older one's centre and is added last, so it covers it. The older
    // one starts fading now and is gone between 0.34 s and 0.36 s later.
    bar()->setNoticeText(QStringLiteral("Second"));
    QPointer<BONoticeTextView> second = bar()->noticeTextViews().constLast();
    EXPECT_TRUE(first->shouldHideImmediately());
    EXPECT_EQ(first->status(), BONoticeTextViewStatusHiding);
    EXPECT_EQ(second->center(), first->center());
    EXPECT_EQ(window->subviews().constLast(), second.data()) << "the newest on top";
    advance(0.34);
    EXPECT_TRUE(first && onWindow(first));
    advance(0.02);
    EXPECT_FALSE(first && onWindow(first));
    // The second notice runs on its own timer from its creation at 1.0 s. It is 2.96 s old here,
    // so still shown, and 3.36 s old after the next step, so gone.
    advance(2.6);
    EXPECT_TRUE(onWindow(second));
    advance(0.4);
    EXPECT_TRUE(bar()->noticeTextViews().isEmpty());
}

TEST_F(NoticeBarTest, EmptyTextShowsNothingButIsKept)
{
    bar()->setNoticeText(QStringLiteral("Keep"));
    advance(5);
    const qsizetype before = window->subviews().size();
    // An empty text replaces the stored text but adds no view.
    bar()->setNoticeText(QString());
    EXPECT_EQ(window->subviews().size(), before);
    EXPECT_EQ(bar()->noticeText(), QString());
}

TEST_F(NoticeBarTest, LongTextWrapsAt280AndThePlateKeepsItsMargins)
{
    QString text;
    // Twelve repeats make a text far wider than one line, so the label must wrap within 280
    // points.
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("band synchronised ");
    bar()->setNoticeText(text.trimmed());
    BONoticeTextView *notice = bar()->noticeTextViews().constFirst();
    const QRectF label = notice->label()->frame();
    EXPECT_LE(label.width(), 280);
    EXPECT_GT(label.height(), 40) << "several lines";
    // The plate is the label size plus 14 points in each dimension, and the notice's bounds match
    // the plate.
    EXPECT_EQ(notice->background()->frame().size(), label.size() + QSizeF(14, 14));
    EXPECT_EQ(notice->bounds().size(), notice->background()->frame().size());
    EXPECT_TRUE(notice->background()->image().isResizable());
    // The plate image is resizable, stretching between these cap insets.
    EXPECT_EQ(notice->background()->image().capInsets(), (ui::EdgeInsets{5, 5, 7, 7}));
}

TEST_F(NoticeBarTest, StyleAppliesToLaterNoticesAndTouchesPassThrough)
{
    bar()->setNoticeText(QStringLiteral("Black"));
    // A style change applies only to notices made after it. The earlier notice keeps the default
    // white text, and the later one gets black text.
    bar()->setStyle(BONoticeStyleWhite);
    bar()->setNoticeText(QStringLiteral("White"));
    EXPECT_EQ(bar()->noticeTextViews().constFirst()->label()->textColor(), QColor(Qt::white));
    EXPECT_EQ(bar()->noticeTextViews().constLast()->label()->textColor(), QColor(Qt::black));

    auto *button = new ui::Button(QRectF(0, 400, 320, 150));
    // Inserted at index 0, the button lies under both notices and covers the point (160, 468)
    // where they sit.
    window->insertSubviewAtIndex(button, 0);
    int taps = 0;
    button->addTarget(ui::TouchUpInside, [&] { ++taps; });
    // The half second lets the newer notice finish its rise before the tap.
    advance(0.5);
    tap(QPointF(160, 468));
    EXPECT_EQ(taps, 1) << "the notice lets the touch through";
}

} // namespace
