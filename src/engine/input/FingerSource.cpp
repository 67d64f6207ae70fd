/*
 * Turns queued raw finger events into down, move and up notifications, in queue order, when
 * Dispatch runs. Each finger index has a track with its last position and whether it is down, so a
 * move or up without a down before it publishes nothing.
 */
#include "engine/input/FingerSource.h"

#include <algorithm>

namespace plunge {

// A track stays after the finger's up and is reused by the next down with that index.
FingerSource::Track& FingerSource::TrackOf(int index) {
    for (Track& track : _tracks) {
        if (track.finger.index == index) return track;
    }
    Track fresh;
    fresh.finger.index = index;
    _tracks.push_back(fresh);
    return _tracks.back();
}

bool FingerSource::IsDown(int index) const {
    return std::any_of(_tracks.begin(), _tracks.end(),
                       [&](const Track& t) { return t.finger.index == index && t.down; });
}

void FingerSource::Dispatch() {
    // Clearing keeps the capacity, so after the swap _queue fills a buffer that already has room.
    _delivering.clear();
    _delivering.swap(_queue);  // a handler may queue more; those wait for the next frame
    for (const Raw& raw : _delivering) {
        Track& track = TrackOf(raw.index);
        Finger& finger = track.finger;
        // These are refreshed before the event is judged, so even a dropped event updates the
        // track.
        finger.screenPosition = raw.position;
        finger.isOverGui = IsOverInterface(raw.position);
        switch (raw.kind) {
            case Kind::Down:
                if (track.down) break;  // a second down without an up is noise
                track.down = true;
                finger.startScreenPosition = raw.position;
                finger.startedOverGui = finger.isOverGui;
                onFingerDown.OnNext(Finger(finger));
                break;
            case Kind::Move:
                if (track.down) onFingerMove.OnNext(Finger(finger));
                break;
            case Kind::Up:
                if (!track.down) break;
                track.down = false;
                onFingerUp.OnNext(Finger(finger));
                break;
        }
    }
}

}  // namespace plunge
