#include "app/WilsonInterval.h"

#include <algorithm>
#include <cmath>

namespace plunge {

WilsonInterval WilsonInterval::Of(int successes, int trials) {
    if (trials <= 0) return {};
    const double n = trials;
    const double p = successes / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double reach = kZ95 / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    // At either end the bound is exact: rounding would leave the rate itself outside.
    return {successes == 0 ? 0.0 : std::max(0.0, centre - reach), successes == trials ? 1.0 : std::min(1.0, centre + reach)};
}

}  // namespace plunge
