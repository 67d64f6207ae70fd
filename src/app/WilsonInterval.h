#pragma once

namespace plunge {

// The 95 % Wilson score interval of a rate seen `successes` times in `trials` Bernoulli trials:
// unlike the normal approximation it stays inside 0..1 and is sound near either end.
struct WilsonInterval {
    static constexpr double kZ95 = 1.959963984540054;

    double low = 0.0;
    double high = 1.0;

    static WilsonInterval Of(int successes, int trials);
    // How far the farther end lies from `rate` (the interval is not centred on it).
    double Reach(double rate) const { return rate - low > high - rate ? rate - low : high - rate; }
};

}  // namespace plunge
