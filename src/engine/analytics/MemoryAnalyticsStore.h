#pragma once

#include "engine/analytics/AnalyticsStore.h"

#include <cstddef>

namespace plunge {

// A log that keeps nothing, for runs that must not touch the disk (the solver's trials): every
// event is taken and dropped, and there is no queue to upload from.
class MemoryAnalyticsStore final : public AnalyticsStore {
public:
    bool Add(const AnalyticsEvent&) override { return true; }
    std::size_t HeldCount() const override { return 0; }
    EventQueue* Log() override { return nullptr; }
};

}  // namespace plunge
