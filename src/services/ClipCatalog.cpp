/*
 * Maps a clip name to its member of the clip set by exact, case-sensitive comparison. Get turns a
 * miss in Find into an exception that lists kNames, so a new clip needs an entry in both, or the
 * message and the lookup disagree.
 */
#include "services/ClipCatalog.h"

#include "engine/audio/ClipSet.h"

#include <stdexcept>
#include <string>

namespace plunge {

const AudioClip* ClipCatalog::Find(const ClipSet& clips, std::string_view name) {
    if (name == "crouch") return &clips.crouch;
    if (name == "jump") return &clips.jump;
    if (name == "flip") return &clips.flip;
    if (name == "enter") return &clips.enter;
    if (name == "crash") return &clips.crash;
    return nullptr;
}

const AudioClip& ClipCatalog::Get(const ClipSet& clips, std::string_view field, std::string_view name) {
    if (const AudioClip* clip = Find(clips, name)) return *clip;
    std::string names;
    for (std::string_view known : kNames) {
        if (!names.empty()) names += ", ";
        names += known;
    }
    throw std::invalid_argument("AudioHandler." + std::string(field) + ": unknown clip '" + std::string(name) +
                                "' (expected one of " + names + ")");
}

}  // namespace plunge
