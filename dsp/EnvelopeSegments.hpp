#ifndef DREVIK_DSP_ENVELOPESEGMENTS_HPP
#define DREVIK_DSP_ENVELOPESEGMENTS_HPP

namespace Drevik::DSP {

// Moves a multi-point envelope past a piece of its current segment, `left` samples of which
// remained. The walk stays inside the segment when the block ran out first, else it restarts
// the counter and moves to the next point. Returns true instead of moving when the segment just
// finished ends the walk: the sustain point while rising, the last point while releasing.
inline bool finishPiece(unsigned& counter, unsigned& index, unsigned remaining, unsigned left, bool rising,
                        unsigned sustainIndex, unsigned lastIndex) {
    if (remaining < left) {
        counter += remaining;
        return false;
    }
    counter = 0;
    if (rising ? index == sustainIndex : index + 1 > lastIndex) return true;
    ++index;
    return false;
}

}  // namespace Drevik::DSP

#endif
