#include "app/ScriptRecorder.h"

#include "app/Script.h"
#include "app/TextFile.h"

#include <cstdio>

namespace plunge {

namespace {

// Four decimals: the parser rounds a time to the nearest frame, well inside that.
std::string SecondsOf(long long frame) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(frame) / Script::kFramesPerSecond);
    return buffer;
}

// Enough digits that the float read back is the float written.
std::string Point(glm::vec2 position) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g %.9g", static_cast<double>(position.x), static_cast<double>(position.y));
    return buffer;
}

}  // namespace

void ScriptRecorder::Line(long long frame, const std::string& action) { _lines.emplace_back(frame, action); }

void ScriptRecorder::Finger(long long frame, const WindowFinger& finger) {
    if (finger.index != 0) return;
    switch (finger.kind) {
    case WindowFinger::Kind::Down: Line(frame, "down " + Point(finger.position)); break;
    case WindowFinger::Kind::Move: Line(frame, "move " + Point(finger.position)); break;
    case WindowFinger::Kind::Up:
        // A script's `up` lifts the finger where it last was: a release elsewhere moves first.
        if (finger.position != _position) Line(frame, "move " + Point(finger.position));
        Line(frame, "up");
        break;
    }
    _position = finger.position;
}

void ScriptRecorder::Pause(long long frame, bool paused) { Line(frame, paused ? "pause" : "resume"); }

void ScriptRecorder::Stage(long long frame, int stage) { Line(frame, "stage " + std::to_string(stage)); }

std::string ScriptRecorder::Text(long long lastFrame, std::uint32_t seed) const {
    const std::string seedText = std::to_string(seed);
    std::string text = "# A window session, recorded. Play it again with: plunge --headless --seed " + seedText +
                       " --max-time " + SecondsOf(lastFrame + 1) + " --script FILE\n";
    for (const auto& [frame, action] : _lines) {
        if (frame <= lastFrame) text += "at " + SecondsOf(frame) + " " + action + "\n";
    }
    return text + "end " + SecondsOf(lastFrame) + "\n";
}

void ScriptRecorder::Write(const std::filesystem::path& path, long long lastFrame, std::uint32_t seed) const {
    TextFile::Write(path, Text(lastFrame, seed), "--record");
}

}  // namespace plunge
