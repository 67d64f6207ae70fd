#include "app/DemoBouncer.h"

namespace plunge {

void DemoBouncer::Start() { StartRoutine(Bounce()); }

Routine DemoBouncer::Bounce() {
    while (true) {
        co_await WaitForSeconds{kBounceSeconds};
        bounces.SetValue(bounces.Value() + 1);
    }
}

}  // namespace plunge
