/*
 * Keeps one best dive per stage in the preference store, as a text of two scores and a base64url
 * replay joined by dots. Offer only holds a dive in memory; EndFrame, called because the
 * constructor registers this as a world system, compares it with the stored one and writes it if
 * it wins. Best reads and checks an entry and deletes one that fails, so a damaged entry cannot
 * keep a new dive out.
 */
#include "app/BestDives.h"

#include "app/ReplayFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/world/World.h"

#include <charconv>

namespace plunge {

namespace {

// The kept text as its score and replay; throws ReplayError (Damaged) when it is not that.
Replay Parse(const std::string& text, DiveScore& score) {
    const auto damaged = [] { return ReplayError(ReplayError::Reason::Damaged, "it is not ACCURACY.CENTER.REPLAY"); };
    const std::size_t first = text.find('.');
    const std::size_t second = first == std::string::npos ? first : text.find('.', first + 1);
    if (second == std::string::npos) throw damaged();
    const char* begin = text.data();
    // Each number must end exactly at its dot: "12x.5." is refused because parsing stops at the x.
    if (std::from_chars(begin, begin + first, score.accuracy).ptr != begin + first ||
        std::from_chars(begin + first + 1, begin + second, score.center).ptr != begin + second) {
        throw damaged();
    }
    // The text does not hold this flag, since Offer lets only clear dives through.
    score.clear = true;
    return DecodeReplay(FromBase64Url(std::string_view(text).substr(second + 1)));
}

// Accuracy decides and center only breaks its ties; a full tie beats nothing, so the stored dive
// stays.
bool Beats(const DiveScore& a, const DiveScore& b) {
    return a.accuracy != b.accuracy ? a.accuracy > b.accuracy : a.center > b.center;
}

}  // namespace

BestDives::BestDives(World& world, PreferenceStore& store, const GameAssets& assets)
    : _world(world), _store(store), _assets(assets) {
    _pending.fingers.reserve(ReplayRecorder::kFingersReserved);
    world.AddSystem(*this);
}

void BestDives::Offer(const Replay& dive, const DiveScore& score) {
    if (!score.clear) return;
    _pending = dive;
    _pendingScore = score;
    _pendingFrame = _world.GetTime().FrameCount();
}

void BestDives::EndFrame() {
    // A negative frame means nothing is waiting. A dive offered in frame 100 is skipped at that
    // frame's end and handled in 101, which keeps encoding and storing out of the frame that
    // offered it.
    if (_pendingFrame < 0 || _world.GetTime().FrameCount() <= _pendingFrame) return;
    _pendingFrame = -1;
    DiveScore kept;
    if (Best(_pending.stage, &kept) && !Beats(_pendingScore, kept)) return;
    _store.SetString(KeyFor(_pending.stage), std::to_string(_pendingScore.accuracy) + "." +
                                                 std::to_string(_pendingScore.center) + "." +
                                                 ToBase64Url(EncodeReplay(_pending)));
}

std::optional<Replay> BestDives::Best(int stage, DiveScore* score) {
    const std::string key = KeyFor(stage);
    const std::optional<PrefValue> value = _store.Get(key);
    if (!value) return std::nullopt;
    try {
        const std::string* text = std::get_if<std::string>(&*value);
        if (text == nullptr) throw ReplayError(ReplayError::Reason::Damaged, "it is not a text");
        DiveScore parsed;
        Replay replay = Parse(*text, parsed);
        if (replay.stage != stage) throw ReplayError(ReplayError::Reason::Damaged, "it is a dive on another stage");
        CheckReplayData(replay, _assets);
        // Written only after every check has passed, so a caller's score stays untouched when the
        // entry is dropped.
        if (score != nullptr) *score = parsed;
        return replay;
    } catch (const ReplayError& error) {
        _world.GetTrace().Log("replay: the best dive of stage " + std::to_string(stage) + " is dropped: " + error.what());
        _store.DeleteKey(key);
        return std::nullopt;
    }
}

}  // namespace plunge
