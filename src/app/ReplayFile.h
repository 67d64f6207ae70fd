#pragma once

#include "app/Replay.h"
#include "app/ReplayError.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace plunge {

struct GameAssets;

// The replay's bytes (docs/replay-format.md): a mark, the format version, the game version, the
// stage, the seed, the data hash, the play options, the fingers as frame deltas, a checksum. A
// dive of four fingers takes about thirty bytes.
std::string EncodeReplay(const Replay& replay);
// Reads what EncodeReplay wrote, made by this game's version; throws ReplayError naming what is
// wrong (not a replay, another format, another game version, damaged and where).
Replay DecodeReplay(std::string_view bytes);

// RFC 4648's URL-safe alphabet, without padding: the text form of a replay (in a link's fragment).
std::string ToBase64Url(std::string_view bytes);
// Takes padding or none; throws ReplayError (Damaged) naming the first character that is not of
// the alphabet, or a length no encoding gives.
std::string FromBase64Url(std::string_view text);

// Throws ReplayError (Data) when `replay` was recorded on data other than `assets` or on a stage
// the catalogue does not hold.
void CheckReplayData(const Replay& replay, const GameAssets& assets);

// The replay in the file at `path`, binary or its base64url text; throws ReplayError whose message
// names the file, or StartError when it cannot be read.
Replay ReadReplayFile(const std::filesystem::path& path);
// Writes the binary form; throws std::runtime_error naming the file when it cannot.
void WriteReplayFile(const std::filesystem::path& path, const Replay& replay);

}  // namespace plunge
