/*
 * Asks the page to save through its Module hook; without the hook, Persist does nothing.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace plunge {

namespace {

EM_JS(void, plunge_persist_data, (), {
    if (Module.plungePersist) Module.plungePersist();
});

}  // namespace

void WebStorage::Persist() { plunge_persist_data(); }

}  // namespace plunge
