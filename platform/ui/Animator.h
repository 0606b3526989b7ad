#pragma once

#include "platform/Scheduler.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/DisplayLink.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace ui {

class View;

// The view properties that animate. CenterX is the horizontal centre alone (the layer's
// "position.x"), for explicit animations; its values are numbers.
enum class AnimatedProperty { Center, Bounds, Alpha, Transform, BackgroundColor, Transition, CenterX };

// How often an explicit animation runs its course: once, n times, or without end.
struct AnimationRepeat
{
    static constexpr double endless = std::numeric_limits<double>::infinity();
    double count = 1;
};

// The ways a view's content can change under a transition.
enum class AnimationTransition { FlipFromLeft, FlipFromRight, CrossDissolve };

// The animation engine behind ui::Animation, used by views. It follows the phone's model:
// a property change made inside an animation block sets the view's value (the model) at
// once, while what the view shows (its presentation) moves from where it was to the new
// value over the duration. Each animation's completion learns whether it ran to its end
// (finished) or was interrupted by another animation of the same property, a direct set
// of that property, or the view leaving its window.
//
// Time comes from the platform scheduler: a display link redraws animating views each
// frame, and each animation ends by a task at its exact end time.
class Animator
{
public:
    using Completion = std::function<void(bool finished)>;

    static Animator &instance();
    static bool exists();

    Animator();
    ~Animator();
    Animator(const Animator &) = delete;
    Animator &operator=(const Animator &) = delete;

    // Animation blocks: changes made between begin and commit animate together.
    void beginGroup(double duration, double delay, AnimationCurve curve, Completion completion);
    void commitGroup();
    // Changes made while disabled never animate (nor interrupt running animations).
    void beginDisabled() { ++m_disabled; }
    void endDisabled() { --m_disabled; }

    // A view's property changed from what it showed (`shown`) to `value`.
    void propertyChanged(View *view, AnimatedProperty property, const QVariant &shown, const QVariant &value);

    // What the view shows now for the property, or an invalid value when not animating.
    QVariant presentationValue(const View *view, AnimatedProperty property) const;
    bool isAnimating(const View *view, AnimatedProperty property) const;
    bool isAnimating(const View *view) const;

    // Explicit animations: they change only the presentation, never the model. An explicit
    // animation added under a key replaces the view's animation of that key (and property)
    // only, so several can run on one view side by side; the unnamed key is one more key.
    void addKeyframes(View *view, AnimatedProperty property, const QVariantList &values, const QList<double> &keyTimes,
                      double duration, AnimationCurve timing, Completion completion,
                      AnimationRepeat repeat = {}, const QString &key = QString());
    // The keys of the view's running explicit animations.
    QStringList animationKeys(const View *view) const;
    void addTransition(View *view, AnimationTransition kind, const QImage &before, double duration, Completion completion);
    // The picture the view showed before its running transition, its kind and the progress.
    const QImage *transitionSnapshot(const View *view, AnimationTransition *kind, double *progress) const;

    // Interrupts every animation of the view.
    void removeAnimations(const View *view);
    // Called by a view as it is destroyed.
    void forgetView(const View *view);

    int runningAnimationCount() const;

private:
    struct Track {
        AnimatedProperty property;
        QVariant from;
        QVariant to;
        QVariantList values; // key frames
        QList<double> keyTimes;
        bool isExplicit = false;
        quint64 group = 0;
        AnimationTransition transition = AnimationTransition::CrossDissolve;
        QImage snapshot;
        QString key;
    };
    struct Group {
        double start = 0;
        double duration = 0;
        AnimationCurve curve = AnimationCurve::EaseInOut;
        Completion completion;
        bool interrupted = false;
        bool committed = false;
        int liveTracks = 0;
        Scheduler::TaskId endTask = 0;
        double repeatCount = 1;
    };
    // The view, the property and the key of an explicit animation (empty for the rest).
    using TrackKey = std::tuple<View *, AnimatedProperty, QString>;

    quint64 newGroup(double duration, double delay, AnimationCurve curve, Completion completion);
    void addTrack(View *view, Track track);
    void addExplicitTrack(View *view, Track track, double duration, AnimationCurve timing, Completion completion,
                          double repeatCount = 1);
    const Track *latestTrack(const View *view, AnimatedProperty property) const;
    void interrupt(const TrackKey &key);
    void dropTrack(std::map<TrackKey, Track>::iterator it);
    void finishGroup(quint64 id);
    void completeLater(Completion completion, bool finished);
    void armEnd(quint64 id);
    double progress(const Track &track) const;
    void onFrame();
    void refresh(View *view);

    std::map<TrackKey, Track> m_tracks;
    std::map<quint64, Group> m_groups;
    std::vector<quint64> m_capturing;
    quint64 m_nextGroup = 1;
    int m_disabled = 0;
    DisplayLink m_displayLink;
};

} // namespace ui
