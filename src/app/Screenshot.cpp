/*
 * Turns the words given to --screenshot-at into a checked list of shots and tells which frame each
 * one falls on. ParseAll takes the words in pairs and stops at the first bad one with an error
 * that starts with the flag.
 */
#include "app/Screenshot.h"

#include "app/Script.h"
#include "app/StartError.h"
#include "engine/text/Quoted.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace plunge {

namespace {

constexpr std::string_view kFlag = "--screenshot-at";
// A time written to the frame ("0.5" is frame 30) must not slip a frame by rounding.
constexpr double kFrameTolerance = 1e-6;

StartError ShotError(const std::string& what) { return StartError(std::string(kFlag) + ": " + what); }

std::string Seconds(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

double ParseSeconds(const std::string& text, double maxTime) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole word, so "1.5s" is refused. from_chars also reads "inf" and
    // "nan", hence the isfinite test.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0) {
        throw ShotError("expected a time in seconds from 0, got " + Quoted(text));
    }
    if (value > maxTime) {
        throw ShotError("the time " + Quoted(text) + " is past --max-time (" + Seconds(maxTime) + " s): the run ends before it");
    }
    return value;
}

}  // namespace

long long Screenshot::Frame() const {
    // Rounds up: 0.51 s is 30.6 frames and gives frame 31.
    const auto frame = static_cast<long long>(std::ceil(seconds * Script::kFramesPerSecond - kFrameTolerance));
    // Frames count from 1, so a time of 0 means the first frame.
    return frame < 1 ? 1 : frame;
}

std::vector<Screenshot> Screenshot::ParseAll(const std::vector<std::string>& words, double maxTime) {
    // An odd count is at least 1, so back() has a word to quote.
    if (words.size() % 2 != 0) throw ShotError("expected SECONDS FILE.png, got only " + Quoted(words.back()));
    std::vector<Screenshot> shots;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const double seconds = ParseSeconds(words[i], maxTime);
        if (words[i + 1].empty()) throw ShotError("expected a file name after " + Quoted(words[i]));
        const std::filesystem::path file = words[i + 1];
        for (const Screenshot& shot : shots) {
            // Compares normalized absolute paths, so "a.png" and "./a.png" count as the same file.
            const bool same = std::filesystem::absolute(shot.file).lexically_normal() == std::filesystem::absolute(file).lexically_normal();
            if (same) throw ShotError(Quoted(file.string()) + " is named twice: each shot needs its own file");
        }
        shots.push_back({seconds, file});
    }
    return shots;
}

}  // namespace plunge
