#ifndef DREVIK_ENGINE_MATH_SHAPER1BP_HPP
#define DREVIK_ENGINE_MATH_SHAPER1BP_HPP

#include <atomic>
#include <utility>

namespace Drevik::Math {

// A response curve of two straight segments, from (0, yL) to the breakpoint (xC, yC) and on to
// (1, yR); every value lies in 0..1 and the default is the identity. Used by MIDI mappings to
// bend a controller's travel. Each value is stored on its own, atomically, so a screen may edit
// a curve that the render thread reads (a reader may see an edit of one value before another's).
class Shaper1bp {
public:
    Shaper1bp() = default;
    // Each value clamped to 0..1, NaN becoming 1.
    Shaper1bp(float yL, float xC, float yC, float yR);
    Shaper1bp(const Shaper1bp& other);
    Shaper1bp& operator=(const Shaper1bp& other);
    virtual ~Shaper1bp() = default;

    float yL() const { return yL_.load(std::memory_order_relaxed); }
    float xC() const { return xC_.load(std::memory_order_relaxed); }
    float yC() const { return yC_.load(std::memory_order_relaxed); }
    float yR() const { return yR_.load(std::memory_order_relaxed); }

    // Clamped like the constructor's values. The breakpoint's position is fixed at construction.
    void setYL(float value);
    void setYC(float value);
    void setYR(float value);
    // Takes all four values of other.
    void set(const Shaper1bp& other);

    // The curve at x. Inputs outside 0..1 follow the outer segments' lines; see the source for
    // the breakpoint at either end.
    float formula(float x) const;
    // The least and the greatest of yL, yC and yR.
    float min() const;
    float max() const;
    // (least, greatest) value of the curve over the interval between a and b, in either order.
    std::pair<float, float> minmaxInRange(float a, float b) const;

private:
    struct Points {
        float yL, xC, yC, yR;
        float formula(float x) const;
    };
    Points points() const;
    static float clampUnit(float value);

    std::atomic<float> yL_{0.0f};
    std::atomic<float> xC_{0.5f};
    std::atomic<float> yC_{0.5f};
    std::atomic<float> yR_{1.0f};
};

}  // namespace Drevik::Math

#endif
