#include "FuzzInput.h"

#include "app/ReplayFile.h"

// Any bytes, and any text as the link's part, are either refused with one line that says what is
// wrong or read into a replay that goes through its bytes again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plunge;
    const std::string_view input = FuzzText(data, size);
    for (const bool text : {false, true}) {
        try {
            const Replay replay = DecodeReplay(text ? FromBase64Url(input) : std::string(input));
            FuzzExpect(!replay.fingers.empty() && replay.fingers.front().frame == 0, "a replay that starts at its press");
            FuzzExpect(DecodeReplay(EncodeReplay(replay)) == replay, "a replay that goes through its bytes unchanged");
        } catch (const ReplayError& error) {
            const std::string_view message = error.what();
            FuzzExpect(!message.empty() && message.find('\n') == std::string_view::npos, "a message of one line");
        }
    }
    return 0;
}
