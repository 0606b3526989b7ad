/*
 * Keeps every running view animation as tracks keyed by view, property and animation key, each
 * tied to a group that carries timing and a completion. Block animations create a group in
 * beginGroup, collect tracks as views report changes through propertyChanged, and schedule an end
 * in commitGroup; key-frame and transition tracks get a group of their own, committed at once.
 * While tracks exist, a display link refreshes their views each frame, and views ask
 * presentationValue what to draw. A group ends at its scheduled time through finishGroup, or early
 * once its last track is interrupted.
 */
#include "Animator.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/ui/Transform.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <set>

namespace ui {

namespace {

// Blends by value type: doubles, points and rectangles per component, colours per RGBA channel,
// transforms through Transform::interpolate; other types jump from the start value to the end at t
// = 1. E.g. 10 to 20 at t = 0.25 gives 12.5.
QVariant interpolate(const QVariant &from, const QVariant &to, double t)
{
    const int type = to.userType();
    if (type == QMetaType::Double) {
        const double a = from.toDouble(), b = to.toDouble();
        return a + (b - a) * t;
    }
    if (type == QMetaType::QPointF) {
        const QPointF a = from.toPointF(), b = to.toPointF();
        return a + (b - a) * t;
    }
    if (type == QMetaType::QRectF) {
        const QRectF a = from.toRectF(), b = to.toRectF();
        return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
                      a.width() + (b.width() - a.width()) * t, a.height() + (b.height() - a.height()) * t);
    }
    if (type == QMetaType::QColor) {
        const QColor a = from.value<QColor>(), b = to.value<QColor>();
        auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
        return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                                mix(a.alphaF(), b.alphaF()));
    }
    if (type == qMetaTypeId<Transform>())
        return QVariant::fromValue(Transform::interpolate(from.value<Transform>(), to.value<Transform>(), t));
    return t < 1 ? from : to;
}

} // namespace

Animator &Animator::instance()
{
    return *SingletonHolder<Animator>::instance();
}

bool Animator::exists()
{
    return SingletonHolder<Animator>::exists();
}

Animator::Animator()
    : m_displayLink([this] { onFrame(); })
{
}

Animator::~Animator()
{
    // Pending end tasks are cancelled, since each captures this.
    for (auto &[id, group] : m_groups) {
        if (group.endTask)
            Scheduler::instance().cancel(group.endTask);
    }
}

quint64 Animator::newGroup(double duration, double delay, AnimationCurve curve, Completion completion)
{
    const quint64 id = m_nextGroup++;
    Group group;
    // A negative delay counts as none; the start is in Clock time, the same clock progress reads.
    group.start = Clock::now() + std::max(delay, 0.0);
    group.duration = duration;
    group.curve = curve;
    group.completion = std::move(completion);
    m_groups.emplace(id, std::move(group));
    return id;
}

void Animator::beginGroup(double duration, double delay, AnimationCurve curve, Completion completion)
{
    // Groups nest as a stack: changes are credited to the innermost open group.
    m_capturing.push_back(newGroup(duration, delay, curve, std::move(completion)));
}

void Animator::commitGroup()
{
    if (m_capturing.empty())
        return;
    const quint64 id = m_capturing.back();
    m_capturing.pop_back();
    auto it = m_groups.find(id);
    if (it == m_groups.end())
        return;
    Group &group = it->second;
    group.committed = true;
    if (group.liveTracks == 0) {
        // Nothing to animate (or everything already interrupted): report at once.
        Completion completion = std::move(group.completion);
        // finished is false only when one of the group's tracks was interrupted while the block
        // was open.
        const bool finished = !group.interrupted;
        m_groups.erase(it);
        completeLater(std::move(completion), finished);
        return;
    }
    armEnd(id);
}

void Animator::armEnd(quint64 id)
{
    Group &group = m_groups.at(id);
    if (std::isinf(group.repeatCount))
        return; // runs until removed
    // The end is the start plus one duration per repeat: a start at 5 s with 0.5 s and 3 repeats
    // ends at 6.5 s; an end already past is scheduled with no delay.
    const double end = group.start + group.duration * group.repeatCount;
    group.endTask = Scheduler::instance().scheduleOnce(std::max(end - Clock::now(), 0.0), [this, id] { finishGroup(id); });
}

void Animator::completeLater(Completion completion, bool finished)
{
    if (!completion)
        return;
    // Completions run from the event loop, never inside the change that caused them.
    Scheduler::instance().scheduleOnce(0, [completion = std::move(completion), finished] { completion(finished); });
}

void Animator::propertyChanged(View *view, AnimatedProperty property, const QVariant &shown, const QVariant &value)
{
    // Block animations use the empty key, so they do not meet keyed explicit tracks of the same
    // property.
    const TrackKey key{view, property, QString()};
    auto existing = m_tracks.find(key);
    // While performWithoutAnimation runs, changes neither start nor interrupt animations.
    if (m_disabled > 0)
        return;
    if (m_capturing.empty()) {
        // A direct change ends a running block animation of the property; key frames stay,
        // as they only ever change what is shown.
        if (existing != m_tracks.end() && !existing->second.isExplicit)
            interrupt(key);
        return;
    }
    const quint64 id = m_capturing.back();
    const Group &group = m_groups.at(id);
    // A zero-duration block acts as a direct change that interrupts whatever track holds the
    // property under the empty key, explicit or not, and adds none.
    if (group.duration <= 0) {
        if (existing != m_tracks.end())
            interrupt(key);
        return;
    }
    // On a second change in the same group the track keeps its original from value and takes only
    // the new target.
    if (existing != m_tracks.end() && existing->second.group == id) {
        existing->second.to = value; // changed twice in one block
        return;
    }
    Track track;
    track.property = property;
    // from is what the screen shows now, so an animation started mid-flight goes on from the
    // current look without a jump.
    track.from = shown;
    track.to = value;
    track.group = id;
    addTrack(view, std::move(track));
}

void Animator::addTrack(View *view, Track track)
{
    const TrackKey key{view, track.property, track.key};
    // A track under the same view, property and key is interrupted first, which may end its old
    // group with finished = false.
    if (m_tracks.count(key))
        interrupt(key);
    // liveTracks counts the group's tracks still in m_tracks; interrupt and commitGroup use it to
    // tell when the group is done.
    m_groups.at(track.group).liveTracks += 1;
    m_tracks.emplace(key, std::move(track));
    m_displayLink.start();
}

void Animator::interrupt(const TrackKey &key)
{
    auto it = m_tracks.find(key);
    if (it == m_tracks.end())
        return;
    const quint64 id = it->second.group;
    dropTrack(it);
    auto groupIt = m_groups.find(id);
    if (groupIt == m_groups.end())
        return;
    Group &group = groupIt->second;
    group.interrupted = true;
    // A group not yet committed is still capturing and is left for commitGroup to report; a
    // committed one with no tracks left ends early, its end task cancelled.
    if (group.liveTracks == 0 && group.committed) {
        if (group.endTask)
            Scheduler::instance().cancel(group.endTask);
        Completion completion = std::move(group.completion);
        m_groups.erase(groupIt);
        completeLater(std::move(completion), false);
    }
}

void Animator::dropTrack(std::map<TrackKey, Track>::iterator it)
{
    auto groupIt = m_groups.find(it->second.group);
    // The group may be gone already; then only the track is removed.
    if (groupIt != m_groups.end())
        groupIt->second.liveTracks -= 1;
    m_tracks.erase(it);
}

void Animator::finishGroup(quint64 id)
{
    auto groupIt = m_groups.find(id);
    if (groupIt == m_groups.end())
        return;
    std::set<View *> views;
    // All of the group's tracks go, and each affected view is refreshed once so it shows its own
    // values again.
    for (auto it = m_tracks.begin(); it != m_tracks.end();) {
        if (it->second.group == id) {
            views.insert(std::get<0>(it->first));
            it = m_tracks.erase(it);
        } else {
            ++it;
        }
    }
    Completion completion = std::move(groupIt->second.completion);
    const bool finished = !groupIt->second.interrupted;
    m_groups.erase(groupIt);
    for (View *view : views)
        refresh(view);
    if (m_tracks.empty())
        m_displayLink.stop();
    // Called directly, since finishGroup itself runs from a scheduled task.
    if (completion)
        completion(finished);
}

double Animator::progress(const Track &track) const
{
    const Group &group = m_groups.at(track.group);
    // Zero duration counts as done.
    if (group.duration <= 0)
        return 1;
    const double elapsed = std::max(Clock::now() - group.start, 0.0) / group.duration;
    // A repeating animation starts its course again each duration; the last one ends at 1.
    const double linear = elapsed >= group.repeatCount ? 1.0 : (group.repeatCount > 1 ? std::fmod(elapsed, 1.0) : std::min(elapsed, 1.0));
    return evaluateCurve(group.curve, linear);
}

const Animator::Track *Animator::latestTrack(const View *view, AnimatedProperty property) const
{
    // Of several keyed animations of one property, the one added last shows.
    const Track *latest = nullptr;
    // Tracks sort by view, then property, then key, so the empty key finds the first track of this
    // view and property; the loop stops at the first other one, and the highest group id is the
    // latest added.
    for (auto it = m_tracks.lower_bound({const_cast<View *>(view), property, QString()});
         it != m_tracks.end() && std::get<0>(it->first) == view && std::get<1>(it->first) == property; ++it)
        if (!latest || it->second.group > latest->group)
            latest = &it->second;
    return latest;
}

QVariant Animator::presentationValue(const View *view, AnimatedProperty property) const
{
    const Track *found = latestTrack(view, property);
    if (!found)
        return {};
    const Track &track = *found;
    const double t = progress(track);
    // A transition's value is just its eased progress.
    if (track.property == AnimatedProperty::Transition)
        return t;
    if (track.values.isEmpty())
        return interpolate(track.from, track.to, t);
    // Key frames: find the segment that holds t and interpolate within it.
    const QList<double> &times = track.keyTimes;
    // E.g. values a, b, c at times 0, 0.5, 1 with t = 0.75: the second segment holds t, local is
    // 0.5, halfway from b to c; a t past the last time uses the last segment, clamped.
    for (int i = 1; i < track.values.size(); ++i) {
        const double t0 = times.value(i - 1), t1 = times.value(i);
        if (t <= t1 || i == track.values.size() - 1) {
            // Equal key times give a jump straight to the later value.
            const double local = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
            return interpolate(track.values.at(i - 1), track.values.at(i), local);
        }
    }
    return track.values.constLast();
}

bool Animator::isAnimating(const View *view, AnimatedProperty property) const
{
    return latestTrack(view, property) != nullptr;
}

QStringList Animator::animationKeys(const View *view) const
{
    QStringList keys;
    // The scan starts at the view's Center track key and runs until the view changes, collecting
    // the keys of explicit tracks only.
    for (auto it = m_tracks.lower_bound({const_cast<View *>(view), AnimatedProperty::Center, QString()});
         it != m_tracks.end() && std::get<0>(it->first) == view; ++it)
        if (it->second.isExplicit)
            keys.append(std::get<2>(it->first));
    return keys;
}

bool Animator::isAnimating(const View *view) const
{
    auto it = m_tracks.lower_bound({const_cast<View *>(view), AnimatedProperty::Center, QString()});
    return it != m_tracks.end() && std::get<0>(it->first) == view;
}

void Animator::addKeyframes(View *view, AnimatedProperty property, const QVariantList &values,
                            const QList<double> &keyTimes, double duration, AnimationCurve timing, Completion completion,
                            AnimationRepeat repeat, const QString &key)
{
    if (values.isEmpty()) {
        // Without frames nothing runs, and the completion reports finished.
        completeLater(std::move(completion), true);
        return;
    }
    QList<double> times = keyTimes;
    if (times.size() != values.size()) {
        // Without usable key times the frames are spread evenly.
        times.clear();
        // E.g. three values without matching times get 0, 0.5 and 1; a single value gets 1.
        for (int i = 0; i < values.size(); ++i)
            times << (values.size() > 1 ? double(i) / (values.size() - 1) : 1.0);
    }
    Track track;
    track.property = property;
    track.values = values;
    track.keyTimes = times;
    track.key = key;
    addExplicitTrack(view, std::move(track), duration, timing, std::move(completion), repeat.count);
}

void Animator::addTransition(View *view, AnimationTransition kind, const QImage &before, double duration,
                             Completion completion)
{
    Track track;
    track.property = AnimatedProperty::Transition;
    track.transition = kind;
    track.snapshot = before;
    addExplicitTrack(view, std::move(track), duration, AnimationCurve::EaseInOut, std::move(completion));
}

void Animator::addExplicitTrack(View *view, Track track, double duration, AnimationCurve timing, Completion completion,
                                double repeatCount)
{
    const quint64 id = newGroup(duration, 0, timing, std::move(completion));
    // Explicit groups are committed at creation, as no block collects more tracks for them; a
    // repeat count of zero or less means one run.
    m_groups.at(id).committed = true;
    m_groups.at(id).repeatCount = repeatCount > 0 ? repeatCount : 1;
    track.isExplicit = true;
    track.group = id;
    addTrack(view, std::move(track));
    armEnd(id);
    // Refreshed at once so the view shows the animation without waiting for the next frame.
    refresh(view);
}

const QImage *Animator::transitionSnapshot(const View *view, AnimationTransition *kind, double *progressOut) const
{
    const Track *track = latestTrack(view, AnimatedProperty::Transition);
    if (!track)
        return nullptr;
    if (kind)
        *kind = track->transition;
    if (progressOut)
        *progressOut = progress(*track);
    // The pointer is valid only while the track lives.
    return &track->snapshot;
}

void Animator::removeAnimations(const View *view)
{
    // Keys are collected first because interrupt erases from m_tracks during the loop.
    std::vector<TrackKey> keys;
    for (const auto &[key, track] : m_tracks)
        if (std::get<0>(key) == view)
            keys.push_back(key);
    for (const TrackKey &key : keys)
        interrupt(key);
}

void Animator::forgetView(const View *view)
{
    removeAnimations(view);
}

int Animator::runningAnimationCount() const
{
    // Counts groups, not tracks, including groups whose block is still open.
    return int(m_groups.size());
}

void Animator::onFrame()
{
    // Each view with a track is refreshed once per frame, however many of its properties animate.
    std::set<View *> views;
    for (const auto &[key, track] : m_tracks)
        views.insert(std::get<0>(key));
    for (View *view : views)
        refresh(view);
    if (m_tracks.empty())
        m_displayLink.stop();
}

void Animator::refresh(View *view)
{
    view->updatePresentation();
}

} // namespace ui
