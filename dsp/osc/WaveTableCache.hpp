#ifndef DREVIK_DSP_OSC_WAVETABLECACHE_HPP
#define DREVIK_DSP_OSC_WAVETABLECACHE_HPP

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dsp/osc/WaveTables.hpp"

// Cache files of the wavetables, so a process reads in a millisecond what it would otherwise
// compute. One file per kind, "<name>_1024_<count>.wavtbl" (saw_1024_0256.wavtbl), holding the
// tables one after another as native floats, nothing else: 4096 bytes per table.
namespace Drevik::DSP::OSC {

// The cache folder: "drevik-<uid>" in the system's temporary directory, made with mode 0700 on
// first use. Nothing when it cannot be made, or when what is there is not a directory of this
// user (a link, a file, someone else's folder), so the cache is then left alone.
std::optional<std::string> waveTableCacheDirectory();

// "<directory>/<name>_<length>_<count>.wavtbl", the numbers in at least four digits.
std::string waveTableFileName(const std::string& directory, const std::string& name, unsigned length, unsigned count);

// Fills tables from the file when it is a regular file of exactly the tables' size and every
// value is a plausible table value (finite, within +-2); false otherwise, when the tables may
// hold anything and are to be built instead.
bool readWaveTableFile(const std::string& file, std::span<float> tables);

// Writes the tables to a temporary name beside the file and renames it into place, so a
// reader sees a complete file or none. False, leaving nothing behind, on failure.
bool writeWaveTableFile(const std::string& file, std::span<const float> tables);

// The kind's tables read from its file in the directory or, when that does not hold a good
// copy, built and written there. Without a directory they are only built.
std::vector<float> loadOrBuildWaveTables(WaveTableKind kind, const std::optional<std::string>& directory);

}  // namespace Drevik::DSP::OSC

#endif
