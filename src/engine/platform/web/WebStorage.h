#pragma once

namespace plunge {

// The page's data directory: a folder of the in-memory file system that WebStorage.js loads
// from IndexedDB before main runs and copies back there: on each Persist, every few seconds (the
// event log's batches), when the page is hidden and when it is left. Without IndexedDB the
// folder is kept in memory only and the page says so.
class WebStorage {
public:
    static constexpr const char* kDirectory = "/data";

    // Copies the folder to IndexedDB now; a copy already under way is followed by one more.
    static void Persist();
};

}  // namespace plunge
