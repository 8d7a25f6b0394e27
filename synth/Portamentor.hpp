#ifndef DREVIK_SYNTH_PORTAMENTOR_HPP
#define DREVIK_SYNTH_PORTAMENTOR_HPP

namespace Drevik {

// The glide of one voice: once per block the frequency moves by (1 - coefficient) of the
// remaining distance to its target, so a coefficient of 0 jumps at once and the glide time
// depends on the block length.
class Portamentor {
public:
    virtual ~Portamentor() = default;

    // Glides from fromHz with coefficient 0..1.
    void start(float coefficient, float fromHz) {
        coefficient_ = coefficient;
        frequency_ = fromHz;
    }
    // The next block jumps to its target.
    void stop() { coefficient_ = 0.0f; }
    // One block's step towards targetHz; the answer is the block's frequency.
    float next(float targetHz) {
        frequency_ = targetHz * (1.0f - coefficient_) + frequency_ * coefficient_;
        return frequency_;
    }

    float coefficient() const { return coefficient_; }
    float frequency() const { return frequency_; }

private:
    float coefficient_ = 0.0f;
    float frequency_ = 0.0f;
};

}  // namespace Drevik

#endif
