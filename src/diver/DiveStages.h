#pragma once

namespace plunge {

class DiveStage;

// Where the diver finds the stage prepared last (none before the first lobby entry). The stage
// catalogue implements it.
class DiveStages {
public:
    virtual ~DiveStages() = default;
    virtual DiveStage* ActiveDiveStage() const = 0;
};

}  // namespace plunge
