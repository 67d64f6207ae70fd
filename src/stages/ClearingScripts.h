#pragma once

#include "stages/ClearingScript.h"

#include <vector>

namespace plunge {

// The stages' clearing scripts as assets/clears.json gives them; bound in the container for the
// screens that teach them.
class ClearingScripts {
public:
    ClearingScripts() = default;
    explicit ClearingScripts(std::vector<ClearingScript> scripts) : _scripts(std::move(scripts)) {}

    // The script of the stage keyed `key`; null when the file has none.
    const ClearingScript* Find(int key) const {
        for (const ClearingScript& script : _scripts) {
            if (script.key == key) return &script;
        }
        return nullptr;
    }
    const std::vector<ClearingScript>& All() const { return _scripts; }

private:
    std::vector<ClearingScript> _scripts;
};

}  // namespace plunge
