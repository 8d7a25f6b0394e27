#include "engine/math/Shaper1bp.hpp"

#include <algorithm>
#include <cmath>

namespace Drevik::Math {

Shaper1bp::Shaper1bp(float yL, float xC, float yC, float yR)
    : yL_(clampUnit(yL)), xC_(clampUnit(xC)), yC_(clampUnit(yC)), yR_(clampUnit(yR)) {}

Shaper1bp::Shaper1bp(const Shaper1bp& other) : yL_(other.yL()), xC_(other.xC()), yC_(other.yC()), yR_(other.yR()) {}

Shaper1bp& Shaper1bp::operator=(const Shaper1bp& other) {
    set(other);
    return *this;
}

float Shaper1bp::clampUnit(float value) {
    if (std::isnan(value)) {
        return 1.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

void Shaper1bp::setYL(float value) { yL_.store(clampUnit(value), std::memory_order_relaxed); }

void Shaper1bp::setYC(float value) { yC_.store(clampUnit(value), std::memory_order_relaxed); }

void Shaper1bp::setYR(float value) { yR_.store(clampUnit(value), std::memory_order_relaxed); }

void Shaper1bp::set(const Shaper1bp& other) {
    const Points from = other.points();
    yL_.store(clampUnit(from.yL), std::memory_order_relaxed);
    xC_.store(clampUnit(from.xC), std::memory_order_relaxed);
    yC_.store(clampUnit(from.yC), std::memory_order_relaxed);
    yR_.store(clampUnit(from.yR), std::memory_order_relaxed);
}

Shaper1bp::Points Shaper1bp::points() const { return {yL(), xC(), yC(), yR()}; }

// Each segment is interpolated by the position within it, x / xC or (x - xC) / (1 - xC), and a
// segment of zero width is never divided by: with the breakpoint at 0 a negative x continues
// yL along the right segment's slope, with the breakpoint at 1 x = 1 is yC and beyond it the
// left segment's line (through yL) goes on.
float Shaper1bp::Points::formula(float x) const {
    if (x < xC) {
        if (xC == 0.0f) {
            return yL + (yR - yC) * x;
        }
        return yL + (yC - yL) * (x / xC);
    }
    if (xC == 1.0f) {
        return x == 1.0f ? yC : yL + (yC - yL) * x;
    }
    return yC + (yR - yC) * ((x - xC) / (1.0f - xC));
}

float Shaper1bp::formula(float x) const { return points().formula(x); }

float Shaper1bp::min() const {
    const Points p = points();
    return std::min({p.yL, p.yC, p.yR});
}

float Shaper1bp::max() const {
    const Points p = points();
    return std::max({p.yL, p.yC, p.yR});
}

std::pair<float, float> Shaper1bp::minmaxInRange(float a, float b) const {
    const Points p = points();
    if (a == b) {
        const float y = p.formula(a);
        return {y, y};
    }
    if (p.yL == p.yC && p.yC == p.yR) {
        return {p.yL, p.yL};
    }
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    const float atLow = p.formula(low);
    const float atHigh = p.formula(high);
    const std::pair<float, float> rising{atLow, atHigh};
    const std::pair<float, float> falling{atHigh, atLow};

    if (p.yL <= p.yC && p.yC <= p.yR) {
        return rising;
    }
    if (p.yL >= p.yC && p.yC >= p.yR) {
        return falling;
    }
    // A peak or a valley at the breakpoint.
    if (high <= p.xC) {
        return p.yL <= p.yC ? rising : falling;
    }
    if (low >= p.xC) {
        return p.yC > p.yR ? falling : rising;
    }
    if (atLow <= p.yC) {
        return {std::min(atLow, atHigh), p.yC};
    }
    return {p.yC, std::max(atLow, atHigh)};
}

}  // namespace Drevik::Math
