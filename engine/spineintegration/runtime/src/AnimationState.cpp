// Tracks of animations with queues, cross-fades and the listener notifications.
#include "spine/AnimationState.h"

#include "Internal.h"
#include "Timelines.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <vector>

using namespace spine_detail;

namespace {

// How each timeline of an entry mixes: over an earlier entry's property, first on its property, or as the
// entry being faded out while a later one keys the same property (dip), possibly while that later one is
// itself mixing in over an entry without it (dip mix).
constexpr int kSubsequent = 0, kFirst = 1, kDip = 2, kDipMix = 3;

// Private tail of every track entry. newEntry allocates this type and freeEntry deletes it, so the
// public spTrackEntry pointer can be cast back. The two timeline vectors run parallel to the
// animation's timelines and are rebuilt by setTimelineData.
struct EntryImpl : spTrackEntry {
    std::vector<int> timelineData;
    // Set only for kDipMix timelines: the later entry whose mix progress fades this one out. The
    // pointer is not owned; queueing an end notification raises animationsChanged, so it is
    // rebuilt before the next apply reads it.
    std::vector<spTrackEntry*> timelineDipMix;
    // Two floats per rotate timeline, at twice its index: the total rotation mixed in so far, then
    // the last difference. An empty vector means "first frame" to both apply paths.
    std::vector<float> timelinesRotation;
};

// Valid only for entries made by newEntry, since the cast is unchecked.
EntryImpl* impl(spTrackEntry* entry) {
    return static_cast<EntryImpl*>(entry);
}

// One queued listener call. For an end or dispose the record also carries ownership: whoever
// consumes it has to free the entry.
struct Notification {
    spEventType type;
    spTrackEntry* entry;
    spEvent* event;
};

// Private part of the animation state. Update and apply only queue notifications while they walk
// the tracks; drain delivers them afterwards, so listeners never change the tracks in the middle
// of a walk.
struct StateImpl : spAnimationState {
    // Scratch buffer that timelines fill with fired events; it is handed to queueEvents and
    // emptied after each entry, so events never reach the wrong entry.
    std::vector<spEvent*> events;
    std::vector<Notification> queue;
    // True while drain runs or while a batch operation holds notifications back.
    bool drainDisabled = false;
    // Tells the next apply to classify the timelines again, because an entry started or ended.
    bool animationsChanged = false;
    // Properties already claimed by a lower track or an older entry during classification.
    std::unordered_set<int> propertyIds;
    // Stack used during the setTimelineData recursion: the entries that mix in over the one being
    // visited.
    std::vector<spTrackEntry*> mixingTo;
};

StateImpl* impl(spAnimationState* state) {
    return static_cast<StateImpl*>(state);
}

// The returned reference lets emptyAnimation fill the slot and spAnimationState_disposeStatics
// reset it. The slot is shared by all states in the process.
spAnimation*& emptyAnimationSlot() {
    static spAnimation* animation = nullptr;
    return animation;
}

// Created on first use, and again after the statics were disposed. With no timelines it poses
// nothing, so mixing to it just fades out the entry before it.
spAnimation* emptyAnimation() {
    spAnimation*& animation = emptyAnimationSlot();
    if (!animation) {
        animation = spAnimation_create("<empty>", 0);
    }
    return animation;
}

void freeEntry(spTrackEntry* entry) {
    delete impl(entry);
}

// Starts and ends change which entries key a property, so they also mark the timeline
// classification as stale. Nothing is delivered here; the caller drains once its own changes to
// the tracks are complete.
void queueNotification(StateImpl* state, spEventType type, spTrackEntry* entry, spEvent* event = nullptr) {
    state->queue.push_back(Notification{type, entry, event});
    if (type == SP_ANIMATION_START || type == SP_ANIMATION_END) {
        state->animationsChanged = true;
    }
}

// The entry's own listener hears first, then the state's.
void notify(StateImpl* state, spEventType type, spTrackEntry* entry, spEvent* event) {
    if (entry->listener) {
        entry->listener(state, type, entry, event);
    }
    if (state->listener) {
        state->listener(state, type, entry, event);
    }
}

// Delivers queued notifications in order and frees entries that are finished. An end implies a
// dispose, so an entry must be queued for one or the other, never both, or it would be freed
// twice.
void drain(StateImpl* state) {
    if (state->drainDisabled) {
        return; // listeners calling the state land here; their notifications join this drain
    }
    state->drainDisabled = true;
    // Indexing with a fresh size check, and copying the record, matter here: a listener may append
    // to the queue and make the vector reallocate.
    for (std::size_t i = 0; i < state->queue.size(); ++i) {
        const Notification n = state->queue[i];
        switch (n.type) {
        case SP_ANIMATION_END:
            notify(state, SP_ANIMATION_END, n.entry, nullptr);
            [[fallthrough]];
        case SP_ANIMATION_DISPOSE:
            notify(state, SP_ANIMATION_DISPOSE, n.entry, nullptr);
            freeEntry(n.entry);
            break;
        default:
            notify(state, n.type, n.entry, n.event);
            break;
        }
    }
    state->queue.clear();
    state->drainDisabled = false;
}

// Returns the entry on the track, or null after growing the array to hold the index. The index
// must not be negative; setAnimation and addAnimation check that before calling. Any pointer to
// the old array is invalid after a growth.
spTrackEntry* expandToIndex(StateImpl* state, int index) {
    if (index < state->tracksCount) {
        return state->tracks[index];
    }
    spTrackEntry** tracks = newArray<spTrackEntry*>(index + 1);
    std::copy(state->tracks, state->tracks + state->tracksCount, tracks);
    freeArray(state->tracks);
    state->tracks = tracks;
    state->tracksCount = index + 1;
    return nullptr;
}

// Queued entries never started, so they get a dispose without an end. Freeing waits for drain,
// which is why the loop can still follow their next links.
void disposeNext(StateImpl* state, spTrackEntry* entry) {
    for (spTrackEntry* next = entry->next; next; next = next->next) {
        queueNotification(state, SP_ANIMATION_DISPOSE, next);
    }
    entry->next = nullptr;
}

// The value-initialisation zeroes the remaining fields, such as next, mixingFrom and the listener.
// The entry is not on a track yet; the caller links it and then owns nothing.
spTrackEntry* newEntry(StateImpl* state, int trackIndex, spAnimation* animation, bool loop,
                       spTrackEntry* last) {
    auto* entry = new EntryImpl();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop ? 1 : 0;
    entry->eventThreshold = 0;
    entry->attachmentThreshold = 0;
    entry->drawOrderThreshold = 0;
    entry->animationStart = 0;
    entry->animationEnd = animation->duration;
    entry->animationLast = -1;
    // The -1 in these "last" fields means not applied yet. setAnimation tests nextTrackLast for it
    // to decide between replacing an entry and mixing from it.
    entry->nextAnimationLast = -1;
    entry->delay = 0;
    entry->trackTime = 0;
    entry->trackLast = -1;
    entry->nextTrackLast = -1;
    // Effectively no end: the entry stays on its track until something replaces or clears it.
    entry->trackEnd = FLT_MAX;
    entry->timeScale = 1;
    entry->alpha = 1;
    entry->interruptAlpha = 1;
    entry->mixTime = 0;
    // Without a previous entry there is nothing to fade from, so the mix takes no time.
    entry->mixDuration = last ? spAnimationStateData_getMix(state->data, last->animation, animation) : 0;
    return entry;
}

// Makes an entry current and hangs the previous one below it as mixingFrom, forming a chain from
// newest to oldest. The interrupt notification is queued before the start, and listeners hear them
// in that order.
void setCurrent(StateImpl* state, int index, spTrackEntry* current, bool interrupt) {
    spTrackEntry* from = expandToIndex(state, index);
    state->tracks[index] = current;
    if (from) {
        if (interrupt) {
            queueNotification(state, SP_ANIMATION_INTERRUPT, from);
        }
        current->mixingFrom = from;
        current->mixTime = 0;
        // Keep the interrupted mix's progress so the outgoing pose does not jump.
        if (from->mixingFrom && from->mixDuration > 0) {
            // If the outgoing entry was 0.1 s into a 0.4 s mix, this gives 0.25, and
            // applyMixingFrom then scales that entry's alpha by it instead of starting from full
            // strength.
            current->interruptAlpha *= std::min(1.0f, from->mixTime / from->mixDuration);
        }
        // Emptying this makes applyMixingFrom treat its next pass as a first frame and choose the
        // rotation direction anew.
        impl(from)->timelinesRotation.clear();
    }
    queueNotification(state, SP_ANIMATION_START, current);
}

// A linear scan; it runs only while timelines are being classified, not on each apply.
bool hasTimeline(const spTrackEntry* entry, int id) {
    const spAnimation* animation = entry->animation;
    for (int i = 0; i < animation->timelinesCount; ++i) {
        if (spTimeline_getPropertyId(animation->timelines[i]) == id) {
            return true;
        }
    }
    return false;
}

// Gives each timeline of an entry its mix mode. The recursion visits the oldest mixingFrom first,
// matching the order of application, so the oldest entry claims a property and newer ones become
// subsequent. Returns the oldest entry of the chain.
spTrackEntry* setTimelineData(StateImpl* state, spTrackEntry* entry, spTrackEntry* to) {
    if (to) {
        state->mixingTo.push_back(to);
    }
    spTrackEntry* lastEntry = entry->mixingFrom ? setTimelineData(state, entry->mixingFrom, entry) : entry;
    if (to) {
        // Popped before this entry is classified, so the stack then holds only the entries above
        // `to`; `to` itself is tested separately.
        state->mixingTo.pop_back();
    }
    const spAnimation* animation = entry->animation;
    const int count = animation->timelinesCount;
    EntryImpl* data = impl(entry);
    data->timelineData.assign(static_cast<std::size_t>(count), kSubsequent);
    data->timelineDipMix.assign(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const int id = spTimeline_getPropertyId(animation->timelines[i]);
        // insert reports false when the property is already claimed, meaning something applied
        // earlier has posed it.
        if (!state->propertyIds.insert(id).second) {
            data->timelineData[i] = kSubsequent;
        } else if (!to || !hasTimeline(to, id)) {
            data->timelineData[i] = kFirst;
        } else {
            data->timelineData[i] = kDip;
            // Say A fades to B, which fades to C, and A and B key a property that C does not. A
            // would hold its value for B, but C has nothing to hold it for, so A's timeline is
            // tied to C's mix and fades out with it.
            for (auto it = state->mixingTo.rbegin(); it != state->mixingTo.rend(); ++it) {
                spTrackEntry* mixing = *it;
                if (!hasTimeline(mixing, id) && mixing->mixDuration > 0) {
                    data->timelineData[i] = kDipMix;
                    data->timelineDipMix[i] = mixing;
                    break;
                }
            }
        }
    }
    return lastEntry;
}

// Reclassifies all tracks from the lowest up. The property set is cleared once, not per track, so
// a higher track sees what the lower ones already pose.
void animationsChanged(StateImpl* state) {
    state->animationsChanged = false;
    state->propertyIds.clear();
    state->mixingTo.clear();
    for (int i = 0; i < state->tracksCount; ++i) {
        if (state->tracks[i]) {
            setTimelineData(state, state->tracks[i], nullptr);
        }
    }
}

// Advances the mixes below `to`, oldest first, and returns true when nothing in the chain still
// needs time. The caller then ends whatever remains linked. While a mix is running it returns
// false, which keeps the entries above it in place too.
bool updateMixingFrom(StateImpl* state, spTrackEntry* to, float delta) {
    spTrackEntry* from = to->mixingFrom;
    if (!from) {
        return true;
    }
    const bool finished = updateMixingFrom(state, from, delta);
    // mixTime > 0: the outgoing entry was applied at least once.
    if (to->mixTime > 0 && (to->mixTime >= to->mixDuration || to->timeScale == 0)) {
        // The outgoing entry leaves once it contributes nothing, or after a single-frame mix.
        if (from->totalAlpha == 0 || to->mixDuration == 0) {
            // Unlinks the outgoing entry but keeps what it was itself mixing from, along with the
            // alpha that belongs to that older link.
            to->mixingFrom = from->mixingFrom;
            to->interruptAlpha = from->interruptAlpha;
            queueNotification(state, SP_ANIMATION_END, from);
        }
        return finished;
    }
    // Only a mix still running moves its outgoing entry's clock; update handles the current entry
    // itself.
    from->animationLast = from->nextAnimationLast;
    from->trackLast = from->nextTrackLast;
    from->trackTime += delta * from->timeScale;
    to->mixTime += delta * to->timeScale;
    return false;
}

// Orders one entry's collected events around its complete notification. With a loop of 1 s, a last
// time of 0.9 and a track time of 1.1, an event at 0.95 goes out first, then complete, then an
// event at 0.05.
void queueEvents(StateImpl* state, spTrackEntry* entry, float animationTime) {
    const float animationStart = entry->animationStart, animationEnd = entry->animationEnd;
    const float duration = animationEnd - animationStart;
    // For a zero duration fmod yields NaN, the comparison below is false, and no event is held
    // back for after the complete.
    const float trackLastWrapped = std::fmod(entry->trackLast, duration);
    const std::vector<spEvent*>& events = state->events;
    std::size_t i = 0;
    const std::size_t n = events.size();
    // Events before the loop end, then complete, then the events after the wrap.
    for (; i < n; ++i) {
        spEvent* event = events[i];
        if (event->time < trackLastWrapped) {
            break;
        }
        if (event->time > animationEnd) {
            continue;
        }
        queueNotification(state, SP_ANIMATION_EVENT, entry, event);
    }
    // A loop completes when the wrapped time has gone backwards, here 0.9 > 0.1. Without looping,
    // the check on animationLast makes complete fire only as the end is reached, not on later
    // frames.
    const bool complete = entry->loop
                              ? duration == 0 || trackLastWrapped > std::fmod(entry->trackTime, duration)
                              : animationTime >= animationEnd && entry->animationLast < animationEnd;
    if (complete) {
        queueNotification(state, SP_ANIMATION_COMPLETE, entry);
    }
    for (; i < n; ++i) {
        spEvent* event = events[i];
        if (event->time < animationStart) {
            continue;
        }
        queueNotification(state, SP_ANIMATION_EVENT, entry, event);
    }
}

// Mixes a rotation while remembering the direction taken, because the shortest way may flip
// between frames when both poses move. The index `i` is already doubled by the callers and
// addresses the pair of total and difference.
void applyRotateTimeline(const spTimeline* timeline, spSkeleton* skeleton, float time, float alpha,
                         spMixPose pose, float* timelinesRotation, int i, bool firstFrame) {
    if (firstFrame) {
        timelinesRotation[i] = 0;
    }
    // At full alpha the result is the key's own rotation, so no direction needs remembering.
    if (alpha == 1) {
        applyTimeline(timeline, skeleton, 0, time, nullptr, 1, pose, SP_MIX_DIRECTION_IN);
        return;
    }
    const auto* rotate = reinterpret_cast<const spRotateTimeline*>(timeline);
    const float* frames = rotate->frames;
    const int count = rotate->framesCount;
    spBone* bone = skeleton->bones[rotate->boneIndex];
    // Before the first key the timeline has no value: the bone goes to its setup rotation or keeps
    // what earlier entries gave it, depending on the pose.
    if (time < frames[0]) {
        if (pose == SP_MIX_POSE_SETUP) {
            bone->rotation = bone->data->rotation;
        }
        return;
    }
    float r2;
    if (time >= frames[count - kRotateEntries]) {
        r2 = bone->data->rotation + frames[count - 1];
    } else {
        // Same interpolation as the timeline itself, kept here to mix along the shortest way.
        int frame = kRotateEntries;
        {
            // Binary search for the first key later than `time`. With keys at 0, 1 and 2 and time
            // 1.5, high starts at 1, the key at 1 is not later, so low becomes 1 and frame points
            // at the key at 2. With just two keys the search is skipped and the second is used.
            int low = 0, high = count / kRotateEntries - 2;
            if (high > 0) {
                int current = high >> 1;
                while (true) {
                    if (frames[(current + 1) * kRotateEntries] <= time) {
                        low = current + 1;
                    } else {
                        high = current;
                    }
                    if (low == high) {
                        frame = (low + 1) * kRotateEntries;
                        break;
                    }
                    current = (low + high) >> 1;
                }
            }
        }
        const float prevRotation = frames[frame - 1];
        const float frameTime = frames[frame];
        // The inner expression is the linear position between the keys, 0.5 for time 1.5 between 1
        // and 2; the curve then bends it.
        const float percent = spCurveTimeline_getCurvePercent(
            &rotate->super, (frame >> 1) - 1,
            1 - (time - frameTime) / (frames[frame - kRotateEntries] - frameTime));
        // Wrapping the difference first makes keys at 350 and 10 turn by 20 degrees instead of
        // back by 340.
        r2 = wrapDegrees(frames[frame + 1] - prevRotation);
        r2 = wrapDegrees(prevRotation + r2 * percent + bone->data->rotation);
    }
    // Mix along the shortest way found on the first frame, keeping that direction when the bones cross.
    float r1 = pose == SP_MIX_POSE_SETUP ? bone->data->rotation : bone->rotation;
    float total, diff = r2 - r1;
    // Equal rotations say nothing about direction, so the stored total stays in force.
    if (diff == 0) {
        total = timelinesRotation[i];
    } else {
        diff = wrapDegrees(diff);
        float lastTotal, lastDiff;
        if (firstFrame) {
            lastTotal = 0;
            lastDiff = diff;
        } else {
            lastTotal = timelinesRotation[i];
            lastDiff = timelinesRotation[i + 1];
        }
        const bool current = diff > 0;
        bool dir = lastTotal >= 0;
        // A sign change after a small difference is a real crossing through zero, so the new
        // direction is taken. After a large one it is only the shortest way flipping near 180, and
        // the old direction holds: with a total and difference of 170 and a new difference of
        // -170, total becomes -170 and then, with 360 added, 190.
        if (signum(lastDiff) != signum(diff) && std::fabs(lastDiff) <= 90) {
            // Keeps full turns when crossing beyond 180: a total of 350 with last difference -10
            // and new difference 5 first becomes 710, and the sum below then gives 365.
            if (std::fabs(lastTotal) > 180) {
                lastTotal += 360 * signum(lastTotal);
            }
            dir = current;
        }
        total = diff + lastTotal - std::fmod(lastTotal, 360.0f);
        if (dir != current) {
            total += 360 * signum(lastTotal);
        }
        timelinesRotation[i] = total;
    }
    timelinesRotation[i + 1] = diff;
    r1 += total * alpha;
    bone->rotation = wrapDegrees(r1);
}

// Applies the entries that `to` is fading from, oldest first so newer ones land on top, and
// returns the mix progress of `to`, by which apply scales the current entry's alpha. It requires a
// non-null mixingFrom.
float applyMixingFrom(StateImpl* state, spTrackEntry* to, spSkeleton* skeleton, spMixPose currentPose) {
    spTrackEntry* from = to->mixingFrom;
    if (from->mixingFrom) {
        applyMixingFrom(state, from, skeleton, currentPose);
    }
    float mix;
    if (to->mixDuration == 0) {
        mix = 1; // a single-frame mix that only undoes what the outgoing entry set
        currentPose = SP_MIX_POSE_SETUP;
    } else {
        mix = std::min(1.0f, to->mixTime / to->mixDuration);
    }
    // With the default thresholds of 0 these tests are false, so outgoing entries fire no events,
    // and their subsequent attachment and draw order timelines are skipped.
    std::vector<spEvent*>* events = mix < from->eventThreshold ? &state->events : nullptr;
    const bool attachments = mix < from->attachmentThreshold, drawOrder = mix < from->drawOrderThreshold;
    const float animationLast = from->animationLast, animationTime = spTrackEntry_getAnimationTime(from);
    const spAnimation* animation = from->animation;
    const int timelineCount = animation->timelinesCount;
    EntryImpl* fromData = impl(from);
    const bool firstFrame = fromData->timelinesRotation.empty();
    if (firstFrame) {
        fromData->timelinesRotation.assign(static_cast<std::size_t>(timelineCount) * 2, 0.0f);
    }
    float* timelinesRotation = fromData->timelinesRotation.data();
    // With an alpha of 1, an interruptAlpha of 0.5 and a mix of 0.25, alphaDip is 0.5 and alphaMix
    // 0.375. The first holds during the mix, the second fades to 0.
    const float alphaDip = from->alpha * to->interruptAlpha, alphaMix = alphaDip * (1 - mix);
    // Summed again on each apply; updateMixingFrom reads it to see whether the entry still
    // contributes and can be dropped.
    from->totalAlpha = 0;
    for (int i = 0; i < timelineCount; ++i) {
        const spTimeline* timeline = animation->timelines[i];
        spMixPose pose;
        float alpha;
        const int mode =
            static_cast<std::size_t>(i) < fromData->timelineData.size() ? fromData->timelineData[i] : kFirst;
        switch (mode) {
        case kSubsequent:
            if (!attachments && timeline->type == SP_TIMELINE_ATTACHMENT) {
                continue;
            }
            if (!drawOrder && timeline->type == SP_TIMELINE_DRAWORDER) {
                continue;
            }
            pose = currentPose;
            alpha = alphaMix;
            break;
        case kFirst:
            pose = SP_MIX_POSE_SETUP;
            alpha = alphaMix;
            break;
        // The incoming entry keys the same property and mixes over this value, so it is held at
        // full strength. Fading both would let the setup pose show through halfway.
        case kDip:
            pose = SP_MIX_POSE_SETUP;
            alpha = alphaDip;
            break;
        default: {
            pose = SP_MIX_POSE_SETUP;
            const spTrackEntry* dipMix = fromData->timelineDipMix[i];
            // Follows the mix of the entry found by setTimelineData, which picks only those with a
            // positive mixDuration because of this division. An alphaDip of 0.8 at 0.1 s of 0.4 s
            // gives 0.6.
            alpha = alphaDip * std::max(0.0f, 1 - dipMix->mixTime / dipMix->mixDuration);
            break;
        }
        }
        from->totalAlpha += alpha;
        if (timeline->type == SP_TIMELINE_ROTATE) {
            applyRotateTimeline(timeline, skeleton, animationTime, alpha, pose, timelinesRotation, i << 1,
                                firstFrame);
        } else {
            applyTimeline(timeline, skeleton, animationLast, animationTime, events, alpha, pose,
                          SP_MIX_DIRECTION_OUT);
        }
    }
    // Runs even when no events were collected, since the outgoing entry can still complete.
    if (to->mixDuration > 0) {
        queueEvents(state, from, animationTime);
    }
    state->events.clear();
    // Stored as "next" values: they become the last times only when update runs, which is what
    // marks them as applied.
    from->nextAnimationLast = animationTime;
    from->nextTrackLast = from->trackTime;
    return mix;
}

// Frees a track's entries (the current one, those it mixes from, then its queue), each right after its
// dispose notification when `notifying`.
void disposeChain(StateImpl* state, spTrackEntry* entry, bool notifying) {
    if (!entry) {
        return;
    }
    // Read before the loop below frees the entry that holds the link.
    spTrackEntry* queued = entry->next;
    while (entry) {
        spTrackEntry* mixingFrom = entry->mixingFrom;
        if (notifying) {
            notify(state, SP_ANIMATION_DISPOSE, entry, nullptr);
        }
        freeEntry(entry);
        entry = mixingFrom;
    }
    while (queued) {
        spTrackEntry* following = queued->next;
        if (notifying) {
            notify(state, SP_ANIMATION_DISPOSE, queued, nullptr);
        }
        freeEntry(queued);
        queued = following;
    }
}

} // namespace

// Creating the shared empty animation here has it ready before any track asks for it. The data is
// kept by pointer and has to outlive the state.
spAnimationState* spAnimationState_create(spAnimationStateData* data) {
    auto* self = new StateImpl();
    self->data = data;
    self->timeScale = 1;
    emptyAnimation();
    return self;
}

// Accepts null. Notifies and frees the entries on tracks, then frees those owned by undelivered
// notifications, then any that listeners added meanwhile.
void spAnimationState_dispose(spAnimationState* self) {
    if (!self) {
        return;
    }
    StateImpl* state = impl(self);
    // What listeners would queue from here is never delivered.
    state->drainDisabled = true;
    for (int i = 0; i < state->tracksCount; ++i) {
        spTrackEntry* entry = state->tracks[i];
        // Cleared before listeners run, so they cannot reach an entry that is about to be freed.
        state->tracks[i] = nullptr;
        disposeChain(state, entry, true);
    }
    // Entries waiting for their end/dispose notification are already out of the tracks; those a listener
    // put on a track just now go without a word.
    for (const Notification& n : state->queue) {
        // Other notification types merely refer to an entry that a track or another record owns.
        if (n.type == SP_ANIMATION_END || n.type == SP_ANIMATION_DISPOSE) {
            freeEntry(n.entry);
        }
    }
    for (int i = 0; i < state->tracksCount; ++i) {
        disposeChain(state, state->tracks[i], false);
    }
    freeArray(state->tracks);
    delete state;
}

// Advances time, switches to queued entries and retires finished ones, without posing anything.
// Progress is judged by what apply last recorded, so update and apply are meant to alternate.
// Listeners run only at the end.
void spAnimationState_update(spAnimationState* self, float delta) {
    StateImpl* state = impl(self);
    delta *= state->timeScale;
    for (int i = 0; i < state->tracksCount; ++i) {
        spTrackEntry* current = state->tracks[i];
        if (!current) {
            continue;
        }
        // What the last apply reached becomes the start of the next event window.
        current->animationLast = current->nextAnimationLast;
        current->trackLast = current->nextTrackLast;
        float currentDelta = delta * current->timeScale;
        if (current->delay > 0) {
            current->delay -= currentDelta;
            if (current->delay > 0) {
                continue;
            }
            // Time beyond the delay is not lost: a delay of 0.05 with a step of 0.1 leaves 0.05 to
            // play.
            currentDelta = -current->delay;
            current->delay = 0;
        }
        spTrackEntry* next = current->next;
        if (next) {
            // Past the next entry's delay: switch to it, carrying the time left over.
            const float nextTime = current->trackLast - next->delay;
            if (nextTime >= 0) {
                next->delay = 0;
                next->trackTime = nextTime + delta * next->timeScale;
                current->trackTime += currentDelta;
                current->next = nullptr; // it is no longer queued there, and must not be disposed from there

                setCurrent(state, i, next, true);
                // The switch skips updateMixingFrom, so each mix in the chain is given this step
                // here.
                while (next->mixingFrom) {
                    next->mixTime += currentDelta;
                    next = next->mixingFrom;
                }
                continue;
            }
        } else if (current->trackLast >= current->trackEnd && !current->mixingFrom) {
            state->tracks[i] = nullptr;
            queueNotification(state, SP_ANIMATION_END, current);
            disposeNext(state, current);
            continue;
        }
        if (current->mixingFrom && updateMixingFrom(state, current, delta)) {
            spTrackEntry* from = current->mixingFrom;
            current->mixingFrom = nullptr;
            // The entries keep their links while the loop walks them, as freeing waits for drain.
            while (from) {
                queueNotification(state, SP_ANIMATION_END, from);
                from = from->mixingFrom;
            }
        }
        current->trackTime += currentDelta;
    }
    drain(state);
}

// Poses the skeleton from the lowest track up, each track's fading entries before its current one.
// Returns 1 if at least one track was applied. Listeners hear of events after the whole pose is
// done.
int spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton) {
    StateImpl* state = impl(self);
    if (state->animationsChanged) {
        animationsChanged(state);
    }
    bool applied = false;
    for (int i = 0; i < state->tracksCount; ++i) {
        spTrackEntry* current = state->tracks[i];
        if (!current || current->delay > 0) {
            continue;
        }
        applied = true;
        const spMixPose currentPose = i == 0 ? SP_MIX_POSE_CURRENT : SP_MIX_POSE_CURRENT_LAYERED;
        float mix = current->alpha;
        if (current->mixingFrom) {
            mix *= applyMixingFrom(state, current, skeleton, currentPose);
        } else if (current->trackTime >= current->trackEnd && !current->next) {
            mix = 0;
        }
        const float animationLast = current->animationLast,
                    animationTime = spTrackEntry_getAnimationTime(current);
        const spAnimation* animation = current->animation;
        const int timelineCount = animation->timelinesCount;
        // At full strength nothing underneath shows through, so the per-timeline modes and
        // rotation memory are not needed.
        if (mix == 1) {
            for (int ii = 0; ii < timelineCount; ++ii) {
                applyTimeline(animation->timelines[ii], skeleton, animationLast, animationTime,
                              &state->events, 1, SP_MIX_POSE_SETUP, SP_MIX_DIRECTION_IN);
            }
        } else {
            EntryImpl* data = impl(current);
            const bool firstFrame = data->timelinesRotation.empty();
            if (firstFrame) {
                data->timelinesRotation.assign(static_cast<std::size_t>(timelineCount) * 2, 0.0f);
            }
            float* timelinesRotation = data->timelinesRotation.data();
            for (int ii = 0; ii < timelineCount; ++ii) {
                const spTimeline* timeline = animation->timelines[ii];
                // Timelines first on their property start from the setup pose, so last frame's
                // result does not build up; the others mix onto what lower tracks or older entries
                // have just set.
                const bool first = static_cast<std::size_t>(ii) >= data->timelineData.size() ||
                                   data->timelineData[ii] >= kFirst;
                const spMixPose pose = first ? SP_MIX_POSE_SETUP : currentPose;
                if (timeline->type == SP_TIMELINE_ROTATE) {
                    applyRotateTimeline(timeline, skeleton, animationTime, mix, pose, timelinesRotation,
                                        ii << 1, firstFrame);
                } else {
                    applyTimeline(timeline, skeleton, animationLast, animationTime, &state->events, mix, pose,
                                  SP_MIX_DIRECTION_IN);
                }
            }
        }
        // Must come after all timelines have filled the buffer and before it is cleared for the
        // next track.
        queueEvents(state, current, animationTime);
        state->events.clear();
        current->nextAnimationLast = animationTime;
        current->nextTrackLast = current->trackTime;
    }
    drain(state);
    return applied ? 1 : 0;
}

// Holds notifications back until all tracks are empty. The old flag is restored, not reset, so a
// call from inside a listener leaves delivery to the drain already running.
void spAnimationState_clearTracks(spAnimationState* self) {
    StateImpl* state = impl(self);
    const bool oldDrainDisabled = state->drainDisabled;
    state->drainDisabled = true;
    for (int i = 0; i < state->tracksCount; ++i) {
        spAnimationState_clearTrack(self, i);
    }
    state->drainDisabled = oldDrainDisabled;
    drain(state);
}

// Ends the current entry and those it mixes from, and disposes of its queue. An index out of range
// or an empty track is ignored. The skeleton keeps its last pose, as nothing here touches it.
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex) {
    StateImpl* state = impl(self);
    if (trackIndex < 0 || trackIndex >= state->tracksCount) {
        return;
    }
    spTrackEntry* current = state->tracks[trackIndex];
    if (!current) {
        return;
    }
    queueNotification(state, SP_ANIMATION_END, current);
    disposeNext(state, current);
    spTrackEntry* entry = current;
    while (spTrackEntry* from = entry->mixingFrom) {
        queueNotification(state, SP_ANIMATION_END, from);
        entry->mixingFrom = nullptr;
        entry = from;
    }
    state->tracks[trackIndex] = nullptr;
    drain(state);
}

// Returns null when the skeleton data has no animation of that name, leaving the track as it was.
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, int loop) {
    spAnimation* animation = spSkeletonData_findAnimation(self->data->skeletonData, animationName);
    return animation ? spAnimationState_setAnimation(self, trackIndex, animation, loop) : nullptr;
}

// Replaces whatever plays or waits on the track, mixing from the current entry if it was applied.
// Returns null for a null animation or a negative index.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            int loop) {
    if (!animation || trackIndex < 0) {
        return nullptr;
    }
    StateImpl* state = impl(self);
    bool interrupt = true;
    spTrackEntry* current = expandToIndex(state, trackIndex);
    if (current) {
        if (current->nextTrackLast == -1) {
            // Never applied: replace it instead of mixing from it.
            state->tracks[trackIndex] = current->mixingFrom;
            queueNotification(state, SP_ANIMATION_INTERRUPT, current);
            queueNotification(state, SP_ANIMATION_END, current);
            disposeNext(state, current);
            current = current->mixingFrom;
            // The entry below was already interrupted when the replaced one took over, so it is
            // not told again.
            interrupt = false;
        } else {
            disposeNext(state, current);
        }
    }
    // `current` may now be the entry below the replaced one, and the mix time is looked up from
    // that animation.
    spTrackEntry* entry = newEntry(state, trackIndex, animation, loop != 0, current);
    setCurrent(state, trackIndex, entry, interrupt);
    drain(state);
    return entry;
}

spTrackEntry* spAnimationState_addAnimationByName(spAnimationState* self, int trackIndex,
                                                  const char* animationName, int loop, float delay) {
    spAnimation* animation = spSkeletonData_findAnimation(self->data->skeletonData, animationName);
    return animation ? spAnimationState_addAnimation(self, trackIndex, animation, loop, delay) : nullptr;
}

// Appends behind the last queued entry, or starts at once on an empty track, where a positive
// delay makes update and apply wait. A delay of zero or less counts from the end of the previous
// entry's current loop.
spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation,
                                            int loop, float delay) {
    if (!animation || trackIndex < 0) {
        return nullptr;
    }
    StateImpl* state = impl(self);
    spTrackEntry* last = expandToIndex(state, trackIndex);
    if (last) {
        while (last->next) {
            last = last->next;
        }
    }
    spTrackEntry* entry = newEntry(state, trackIndex, animation, loop != 0, last);
    if (!last) {
        setCurrent(state, trackIndex, entry, true);
        drain(state);
    } else {
        last->next = entry;
        if (delay <= 0) {
            const float duration = last->animationEnd - last->animationStart;
            if (duration != 0) {
                // In floats: the loop count of a very short animation is beyond any integer.
                delay += duration * (1 + std::floor(last->trackTime / duration)) -
                         spAnimationStateData_getMix(state->data, last->animation, animation);
            } else {
                delay = 0;
            }
        }
    }
    entry->delay = delay;
    return entry;
}

// Fades a track out. The looked-up mix time is overridden, and ending the track at the same moment
// lets update remove the entry once the fade is over.
spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState* self, int trackIndex, float mixDuration) {
    spTrackEntry* entry = spAnimationState_setAnimation(self, trackIndex, emptyAnimation(), 0);
    if (entry) {
        entry->mixDuration = mixDuration;
        entry->trackEnd = mixDuration;
    }
    return entry;
}

spTrackEntry* spAnimationState_addEmptyAnimation(spAnimationState* self, int trackIndex, float mixDuration,
                                                 float delay) {
    if (delay <= 0) {
        // Starts the fade early enough to finish with the previous entry's loop: at 0.5 s of a 1 s
        // animation, with a fade of 0.3 and no mix time in the data, a delay of 0 ends up as 0.7.
        delay -= mixDuration;
    }
    spTrackEntry* entry = spAnimationState_addAnimation(self, trackIndex, emptyAnimation(), 0, delay);
    if (entry) {
        entry->mixDuration = mixDuration;
        entry->trackEnd = mixDuration;
    }
    return entry;
}

// Fades out the occupied tracks only. Notifications wait until the last track is switched, as in
// spAnimationState_clearTracks.
void spAnimationState_setEmptyAnimations(spAnimationState* self, float mixDuration) {
    StateImpl* state = impl(self);
    const bool oldDrainDisabled = state->drainDisabled;
    state->drainDisabled = true;
    for (int i = 0; i < state->tracksCount; ++i) {
        if (state->tracks[i]) {
            spAnimationState_setEmptyAnimation(self, i, mixDuration);
        }
    }
    state->drainDisabled = oldDrainDisabled;
    drain(state);
}

spTrackEntry* spAnimationState_getCurrent(spAnimationState* self, int trackIndex) {
    if (trackIndex < 0 || trackIndex >= self->tracksCount) {
        return nullptr;
    }
    return self->tracks[trackIndex];
}

// Drops undelivered notifications, but still frees the entries that end and dispose records own,
// since nothing else refers to them for cleanup.
void spAnimationState_clearListenerNotifications(spAnimationState* self) {
    StateImpl* state = impl(self);
    for (const Notification& n : state->queue) {
        if (n.type == SP_ANIMATION_END || n.type == SP_ANIMATION_DISPOSE) {
            freeEntry(n.entry);
        }
    }
    state->queue.clear();
}

// Maps track time to a position in the animation. Looping with a range of 0.2 to 1.2, a track time
// of 2.5 gives 0.7; without looping the time stops at animationEnd. A zero-length loop returns its
// start, as fmod by zero would give NaN.
float spTrackEntry_getAnimationTime(spTrackEntry* entry) {
    if (entry->loop) {
        const float duration = entry->animationEnd - entry->animationStart;
        if (duration == 0) {
            return entry->animationStart;
        }
        return std::fmod(entry->trackTime, duration) + entry->animationStart;
    }
    return std::min(entry->trackTime + entry->animationStart, entry->animationEnd);
}

// Call this only once no entry plays the empty animation any more, because entries keep a plain
// pointer to it. Resetting the slot lets a later state create a new one.
void spAnimationState_disposeStatics(void) {
    spAnimation_dispose(emptyAnimationSlot());
    emptyAnimationSlot() = nullptr;
}
