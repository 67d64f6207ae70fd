/*
 * Turns a recorded attempt into a compact byte string and back, and wraps those bytes as base64url
 * text for links. Encoding checks the replay first, then appends its fields through a Writer and
 * ends with a CRC of everything before it. Decoding takes the same fields in the same order
 * through a Reader, so a change to one side needs the same change to the other. Bad input raises
 * ReplayError with a reason, while a replay the format cannot hold raises std::invalid_argument.
 * Matching the replay against the loaded data is a separate step that the reading functions leave
 * to their caller.
 */
#include "app/ReplayFile.h"

#include "app/DataHash.h"
#include "app/GameAssets.h"
#include "app/GameVersion.h"
#include "app/LaunchOptions.h"
#include "app/TextFile.h"
#include "engine/text/Quoted.h"
#include "engine/time/Time.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace plunge {

namespace {

using Reason = ReplayError::Reason;

// These four bytes open the binary form and tell it from the text form. The text of a replay
// starts with "UExE", the base64 of "PLD", so the two cannot be confused.
constexpr std::string_view kMark = "PLDV";
// What comes before the text form in a link to a dive.
constexpr std::string_view kLinkMark = "#dive=";
constexpr std::uint64_t kFormatVersion = 1;
constexpr std::size_t kChecksumBytes = 4;
// Far past any attempt: an hour of frames, a finger event every frame of it, a version's name.
constexpr std::uint64_t kMaxFrame = 60 * 60 * 60;
// The encoder and the decoder share this bound and the ones around it, so the counts, frames and
// indexes that pass CheckEncodable are also within what DecodeReplay accepts.
constexpr std::uint64_t kMaxFingers = 4096;
constexpr std::uint64_t kMaxVersionBytes = 32;
constexpr std::uint64_t kMaxIndex = 9;
// A position on an eighth of a pixel is written as an integer; any other as its float.
constexpr float kPositionSteps = 8.0f;
constexpr float kMaxGridSteps = 16777216.0f;  // 2^24: every step a float can hold exactly
// A whole file of either form is small; more is not a replay.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// The head of a finger: its kind in the low bits, then whether a position and an index follow,
// then the frames since the finger before.
constexpr std::uint64_t kKindMask = 3;
constexpr std::uint64_t kPositionFlag = 4;
constexpr std::uint64_t kIndexFlag = 8;
constexpr std::uint64_t kOverFlag = 16;
// Two kind bits and three flags fill the low five bits. A finger up to 3 frames after the one
// before still has a one-byte head, as 3 << 5 plus 31 is 127.
constexpr int kDeltaShift = 5;

constexpr std::uint64_t kTapModeFlag = 1;
constexpr std::uint64_t kSlowSpeedFlag = 2;
// A play option added to the format must be included here too, or DecodeReplay refuses the replays
// that use it.
constexpr std::uint64_t kKnownFlags = kTapModeFlag | kSlowSpeedFlag;

// A character's place in this string is its six-bit value, so the order is part of the format:
// ToBase64Url indexes it and FromBase64Url searches it.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The common reflected CRC-32, one bit at a time: it starts from all ones and is inverted at the
// end, so "123456789" gives 0xCBF43926. The subtraction yields all ones when the low bit is set
// and zero otherwise, which applies the polynomial without a branch.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class Writer {
public:
    // Seven bits a byte, lowest first, with the high bit set while more follow. 300 becomes 0xAC
    // 0x02, and values below 128 take one byte.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            _bytes += static_cast<char>((value & 0x7F) | 0x80);
            value >>= 7;
        }
        _bytes += static_cast<char>(value);
    }
    // Low byte first whatever the machine's own order, so a file reads the same everywhere.
    void Fixed(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) _bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void Bytes(std::string_view bytes) { _bytes += bytes; }
    // An eighth-pixel step as a zigzag integer shifted left one; any other value: 1, then its float.
    void Coordinate(float value) {
        const float steps = value * kPositionSteps;
        // The step must be a whole number below 2^24 for the integer to give back the same float.
        // 100.5 is step 804, zigzag 1608, written as 3216 in two bytes; 100.3 is on no step and
        // takes five. The zigzag's shift keeps the low bit clear, which leaves the odd value 1
        // free to announce a raw float.
        if (std::isfinite(steps) && steps == std::round(steps) && std::fabs(steps) < kMaxGridSteps) {
            const auto integer = static_cast<std::int64_t>(steps);
            const std::uint64_t zigzag = integer < 0 ? (static_cast<std::uint64_t>(-integer) << 1) - 1
                                                     : static_cast<std::uint64_t>(integer) << 1;
            Varint(zigzag << 1);
            return;
        }
        Varint(1);
        Fixed(std::bit_cast<std::uint32_t>(value), 4);
    }
    const std::string& Text() const { return _bytes; }

private:
    std::string _bytes;
};

// Walks a view of the bytes without owning them, so the buffer must outlive the reader and the
// views it hands out. The position does not pass the end, which keeps the size-minus-position
// subtractions from wrapping.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError(Reason::Damaged, "damaged replay: " + what + " (at byte " + std::to_string(_at) + ")");
    }
    // Stops at the first byte whose high bit is clear. Ten bytes cover 64 bits, so a tenth that
    // still asks for more is refused. The name passed in appears in the error message.
    std::uint64_t Varint(const char* what) {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (_at >= _bytes.size()) Fail("it ends inside the " + std::string(what));
            const auto byte = static_cast<unsigned char>(_bytes[_at++]);
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        Fail("the " + std::string(what) + " runs past 64 bits");
    }
    // Checks the full 64-bit value before the caller narrows it to int or uses it as a size, so a
    // large number cannot wrap into a plausible small one.
    std::uint64_t Bounded(const char* what, std::uint64_t most) {
        const std::uint64_t value = Varint(what);
        if (value > most) Fail("the " + std::string(what) + " " + std::to_string(value) + " is past " + std::to_string(most));
        return value;
    }
    std::uint64_t Fixed(const char* what, int bytes) {
        if (_bytes.size() - _at < static_cast<std::size_t>(bytes)) Fail("it ends inside the " + std::string(what));
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(_bytes[_at++])) << (8 * i);
        return value;
    }
    std::string_view Bytes(const char* what, std::size_t count) {
        if (_bytes.size() - _at < count) Fail("it ends inside the " + std::string(what));
        const std::string_view bytes = _bytes.substr(_at, count);
        _at += count;
        return bytes;
    }
    float Coordinate(const char* what) {
        const std::uint64_t head = Varint(what);
        float value = 0.0f;
        if (head == 1) {
            value = std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(what, 4)));
        } else if ((head & 1) == 0) {
            // Undoes the zigzag: an odd value is negative and an even one is not. Step -1 was
            // stored as zigzag 1, and (1 + 1) >> 1 negated gives -1 again, or -0.125 pixels.
            const std::uint64_t zigzag = head >> 1;
            const std::int64_t steps = (zigzag & 1) != 0 ? -static_cast<std::int64_t>((zigzag + 1) >> 1)
                                                         : static_cast<std::int64_t>(zigzag >> 1);
            value = static_cast<float>(steps) / kPositionSteps;
        } else {
            Fail("the " + std::string(what) + " has an unknown form");
        }
        // Applies to both forms, since a raw float may hold NaN or infinity and an integer step
        // may lie far outside the largest screen side.
        if (!std::isfinite(value) || std::fabs(value) > static_cast<float>(LaunchOptions::kMaximumScreenSide)) {
            Fail("the " + std::string(what) + " is off any screen");
        }
        return value;
    }
    bool AtEnd() const { return _at == _bytes.size(); }
    std::size_t Left() const { return _bytes.size() - _at; }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

// Packs kind, flags and frame delta into one number. A move (2) with a position (4), 3 frames
// after the finger before (96), gives 102. The frames must not go backwards, as a negative delta
// would become a huge unsigned one.
std::uint64_t HeadOf(const ReplayFinger& finger, int previousFrame, bool moved) {
    std::uint64_t head = static_cast<std::uint64_t>(finger.kind);
    if (moved) head |= kPositionFlag;
    if (finger.index != 0) head |= kIndexFlag;
    if (finger.overInterface) head |= kOverFlag;
    return head | (static_cast<std::uint64_t>(finger.frame - previousFrame) << kDeltaShift);
}

// What the format cannot hold is a caller's mistake, not a player's.
void CheckEncodable(const Replay& replay) {
    if (replay.fixedPhase < 0 || replay.fixedPhase >= Time::kFixedDeltaTicks) throw std::invalid_argument("a replay's fixed-step phase is 0 to 23 ticks");
    if (replay.stage < 0) throw std::invalid_argument("a replay's stage is a key from 0 up");
    if (replay.gameVersion.size() > kMaxVersionBytes) throw std::invalid_argument("a replay's game version is too long");
    if (replay.fingers.size() > kMaxFingers) throw std::invalid_argument("a replay holds at most 4096 fingers");
    // The empty test comes first because front() needs an element. Starting with a press at frame
    // 0 gives the deltas their origin and means a position is written before any finger can leave
    // its own out.
    if (replay.fingers.empty() || replay.fingers.front().kind != ReplayFinger::Down || replay.fingers.front().frame != 0) {
        throw std::invalid_argument("a replay starts with the press of frame 0");
    }
    int previous = 0;
    for (const ReplayFinger& finger : replay.fingers) {
        // A negative frame turns into a huge unsigned value in the cast, so this one comparison
        // refuses it as well.
        if (static_cast<std::uint64_t>(finger.frame) > kMaxFrame) throw std::invalid_argument("a replay's frames end at an hour");
        if (finger.frame < previous) throw std::invalid_argument("a replay's fingers go in the order of their frames");
        if (finger.index < 0 || static_cast<std::uint64_t>(finger.index) > kMaxIndex) {
            throw std::invalid_argument("a replay's finger index runs from 0 to " + std::to_string(kMaxIndex));
        }
        previous = finger.frame;
    }
}

}  // namespace

// The field order here is the format. The last frame and position carry from finger to finger,
// whatever their index. A press at (100.5, 200) on frame 0 takes five bytes: head 4, then two
// bytes for each coordinate. Lifting there 5 frames later takes two, as the head is 161 and no
// position follows.
std::string EncodeReplay(const Replay& replay) {
    CheckEncodable(replay);
    Writer out;
    out.Bytes(kMark);
    out.Varint(kFormatVersion);
    out.Varint(replay.gameVersion.size());
    out.Bytes(replay.gameVersion);
    out.Varint(static_cast<std::uint64_t>(replay.stage));
    out.Varint(replay.seed);
    // Fixed width, because a hash may use all 64 bits and would then need ten bytes as a varint.
    out.Fixed(replay.dataHash, 8);
    out.Varint((replay.tapMode ? kTapModeFlag : 0) | (replay.slowSpeed ? kSlowSpeedFlag : 0));
    out.Varint(static_cast<std::uint64_t>(replay.fixedPhase));
    out.Varint(replay.fingers.size());
    int previousFrame = 0;
    glm::vec2 position{0.0f};
    for (const ReplayFinger& finger : replay.fingers) {
        // An up or a move where the finger already is needs no position.
        const bool moved = finger.position != position || finger.kind == ReplayFinger::Down;
        out.Varint(HeadOf(finger, previousFrame, moved));
        if (finger.index != 0) out.Varint(static_cast<std::uint64_t>(finger.index));
        if (moved) {
            out.Coordinate(finger.position.x);
            out.Coordinate(finger.position.y);
        }
        previousFrame = finger.frame;
        position = finger.position;
    }
    std::string bytes = out.Text();
    Writer checksum;
    checksum.Fixed(Crc32(bytes), kChecksumBytes);
    return bytes + checksum.Text();
}

// Checks go from the outside in: mark, format, checksum, fields, then game version. Each failure
// is thus reported for what it is, and a version mismatch is reported for a replay that is
// otherwise intact.
Replay DecodeReplay(std::string_view bytes) {
    if (bytes.substr(0, kMark.size()) != kMark) {
        throw ReplayError(Reason::Damaged, "not a plunge replay (it does not start with " + std::string(kMark) + ")");
    }
    Reader in(bytes.substr(kMark.size()));
    // Read before the checksum is tested, so that a replay in another format is reported as such
    // and not as damaged, even if its layout ends differently.
    const std::uint64_t format = in.Varint("format version");
    if (format != kFormatVersion) {
        throw ReplayError(Reason::Format, "a replay of format " + std::to_string(format) + ": this game reads format " +
                                              std::to_string(kFormatVersion) + " only");
    }
    // Nine bytes at least: the mark, one byte of format version and the checksum. This keeps the
    // body long enough for the mark to be cut from it below.
    if (bytes.size() < kMark.size() + kChecksumBytes + 1) in.Fail("it is too short to hold a replay");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    Reader tail(bytes.substr(body.size()));
    if (tail.Fixed("checksum", kChecksumBytes) != Crc32(body)) {
        throw ReplayError(Reason::Damaged, "damaged replay: its checksum does not match what it holds");
    }
    in = Reader(body.substr(kMark.size()));
    // Read again just to step over it. The new reader sees the body without the checksum, so no
    // field can run into those last four bytes.
    in.Varint("format version");
    Replay replay;
    const std::uint64_t versionBytes = in.Bounded("game version's length", kMaxVersionBytes);
    replay.gameVersion = std::string(in.Bytes("game version", versionBytes));
    replay.stage = static_cast<int>(in.Bounded("stage", std::numeric_limits<int>::max()));
    replay.seed = static_cast<std::uint32_t>(in.Bounded("seed", std::numeric_limits<std::uint32_t>::max()));
    replay.dataHash = in.Fixed("data hash", 8);
    const std::uint64_t flags = in.Varint("play options");
    // An unknown option is refused, not ignored, since it would change what the fingers do.
    if ((flags & ~kKnownFlags) != 0) in.Fail("it names play options this game does not have");
    replay.tapMode = (flags & kTapModeFlag) != 0;
    replay.slowSpeed = (flags & kSlowSpeedFlag) != 0;
    replay.fixedPhase = static_cast<int>(in.Bounded("fixed-step phase", Time::kFixedDeltaTicks - 1));
    const std::uint64_t count = in.Bounded("finger count", kMaxFingers);
    if (count == 0) in.Fail("it holds no finger");
    // The count is at most kMaxFingers by now, so this reservation stays small whatever the file
    // claims.
    replay.fingers.reserve(count);
    std::uint64_t frame = 0;
    glm::vec2 position{0.0f};
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string what = "finger " + std::to_string(i + 1);
        const std::uint64_t head = in.Varint("finger");
        // Two bits can hold 3, but the kinds stop at 2, so this must be ruled out before the cast
        // to the enum.
        if ((head & kKindMask) == kKindMask) in.Fail(what + " is of no known kind");
        frame += head >> kDeltaShift;
        // Tested at every finger, which keeps the running sum far from overflow and makes the
        // narrowing to int exact.
        if (frame > kMaxFrame) in.Fail(what + " comes past frame " + std::to_string(kMaxFrame));
        ReplayFinger finger;
        finger.frame = static_cast<int>(frame);
        finger.kind = static_cast<ReplayFinger::Kind>(head & kKindMask);
        finger.overInterface = (head & kOverFlag) != 0;
        if ((head & kIndexFlag) != 0) {
            finger.index = static_cast<int>(in.Bounded("finger index", kMaxIndex));
            // The encoder leaves the flag clear for finger 0, so an explicit 0 is not something it
            // wrote.
            if (finger.index == 0) in.Fail(what + " names finger 0 the long way");
        }
        if ((head & kPositionFlag) != 0) {
            position.x = in.Coordinate("finger position");
            position.y = in.Coordinate("finger position");
        } else if (finger.kind == ReplayFinger::Down) {
            in.Fail(what + " is a press without a position");
        }
        // Without a position of its own, a finger takes the last one read, mirroring what the
        // encoder left out.
        finger.position = position;
        replay.fingers.push_back(finger);
    }
    if (replay.fingers.front().kind != ReplayFinger::Down || replay.fingers.front().frame != 0) {
        in.Fail("its first finger is not the press of frame 0");
    }
    if (!in.AtEnd()) in.Fail(std::to_string(in.Left()) + " bytes follow the last finger");
    if (replay.gameVersion != GameVersion()) {
        throw ReplayError(Reason::GameVersion, "a dive recorded by plunge " + Quoted(replay.gameVersion) + ", this is " +
                                                   std::string(GameVersion()) + ": it would play another dive");
    }
    return replay;
}

// Each group of three bytes gives four characters, and a last group of one or two gives two or
// three, with zeros filling the missing bytes. The single byte 0x4D becomes "TQ". The reserved
// size is the exact length, rounded up.
std::string ToBase64Url(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = (group << 8) | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j <= n; ++j) text += kAlphabet[(group >> (18 - 6 * j)) & 0x3F];
    }
    return text;
}

std::string FromBase64Url(std::string_view text) {
    std::size_t length = text.size();
    for (int pad = 0; pad < 2 && length > 0 && text[length - 1] == '='; ++pad) --length;
    // One character left over carries six bits, too few for a byte, so no input encodes to such a
    // length.
    if (length % 4 == 1) {
        throw ReplayError(Reason::Damaged, "damaged replay text: " + std::to_string(text.size()) +
                                               " characters, a length no replay has (a character lost or added?)");
    }
    std::string bytes;
    bytes.reserve(length * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t value = kAlphabet.find(text[i]);
        if (value == std::string_view::npos) {
            throw ReplayError(Reason::Damaged, "damaged replay text: character " + std::to_string(i + 1) + ", " +
                                                   Quoted(text.substr(i, 1)) + ", is not of the base64url alphabet");
        }
        // Older bits fall off the top of the group harmlessly, as at most the low 12 are still
        // needed. Bits left after the last character are padding and are dropped.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

// The stage is looked up first, so a missing one gets its own message instead of the general one
// about different data.
void CheckReplayData(const Replay& replay, const GameAssets& assets) {
    if (assets.stages.data.Find(replay.stage) == nullptr) {
        throw ReplayError(Reason::Data, "a dive on stage " + std::to_string(replay.stage) + ", which this catalogue does not hold");
    }
    if (replay.dataHash != DataHash(assets)) {
        throw ReplayError(Reason::Data, "a dive on stage " + std::to_string(replay.stage) +
                                            " recorded with other stage data or tuning: it would play another dive");
    }
}

Replay ReadReplayFile(const std::filesystem::path& path) {
    const std::string contents = TextFile::Read(path, "replay", kMaxFileBytes);
    const std::string name = Quoted(path.string());
    try {
        if (contents.substr(0, kMark.size()) == kMark) return DecodeReplay(contents);
        // The text form, alone or in its link, with the line's end a text editor leaves.
        std::string_view text = contents;
        // Everything up to and including the link mark is dropped, so a whole pasted link works
        // whatever address comes before it.
        if (const std::size_t link = text.find(kLinkMark); link != std::string_view::npos) {
            text.remove_prefix(link + kLinkMark.size());
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
        return DecodeReplay(FromBase64Url(text));
    } catch (const ReplayError& error) {
        // Puts the file's name in front and keeps the reason, so callers can still tell the kinds
        // of failure apart.
        throw ReplayError(error.GetReason(), name + ": " + error.what());
    }
}

void WriteReplayFile(const std::filesystem::path& path, const Replay& replay) {
    // The replay is encoded before the write is called, so one that cannot be encoded throws with
    // the file untouched.
    TextFile::Write(path, EncodeReplay(replay), "replay");
}

}  // namespace plunge
