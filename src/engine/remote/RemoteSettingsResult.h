#pragma once

namespace plunge {

// The completion of one remote settings fetch.
struct RemoteSettingsResult {
    bool updatedFromServer = false;  // a new object was taken from the server
    bool settingsChanged = false;    // and it differs from the one served before
    // 200 or 304 for a usable answer, the server's code for an error answer (500...), and 0
    // when no usable answer came: no address, time-out, body too large, not a JSON object, refused by
    // the answer check.
    int responseCode = 0;

    bool operator==(const RemoteSettingsResult&) const = default;
};

}  // namespace plunge
