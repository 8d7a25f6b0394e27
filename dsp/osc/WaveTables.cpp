/*
 * Computes the single-cycle wavetables and holds one shared copy per kind. Apart from the plain
 * sine, a kind is built by adding one harmonic after another to running sums and copying the sums
 * out whenever they match a table's harmonic count. The first request for a kind fills its static
 * slot from the cache file or by building, then derives the guarded copy; later requests only
 * return pointers into the slot. initializeWaveTables requests all kinds on separate threads and
 * waits for them.
 */
#include "dsp/osc/WaveTables.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <mutex>
#include <numbers>

#include "dsp/osc/WaveTableCache.hpp"

namespace Drevik::DSP::OSC {

namespace {

constexpr unsigned SAW_TABLES = 256;
constexpr unsigned SQUARE_TABLES = 128;
constexpr unsigned TRIANGLE_TABLES = 128;
constexpr unsigned SAW_LAST_HARMONIC = 513;
constexpr unsigned SQUARE_LAST_HARMONIC = 257;
constexpr unsigned TRIANGLE_LAST_ODD_HARMONICS = 257;

// The table that is complete once `terms` terms are summed, or `count` when none is: table k
// holds k + 1 terms, except the last, which holds `lastTerms`.
unsigned tableCompletedBy(unsigned terms, unsigned count, unsigned lastTerms) {
    // For the saw (count 256, lastTerms 513), terms 1 to 255 complete tables 0 to 254, terms 256
    // to 512 complete none and return 256, and term 513 completes table 255.
    if (terms < count) return terms - 1;
    return terms == lastTerms ? count - 1 : count;
}

double angle(unsigned i) { return 2.0 * std::numbers::pi * double(i) / double(WAVE_TABLE_LENGTH); }

// Running sums of one kind, one per table entry.
struct PartialSums {
    std::array<float, WAVE_TABLE_LENGTH> sum{};

    template <typename Term>
    void add(Term term) {
        for (unsigned i = 0; i < WAVE_TABLE_LENGTH; ++i) sum[i] += float(term(angle(i)));
    }
};

void buildSine(float* tables) {
    for (unsigned i = 0; i < WAVE_TABLE_LENGTH; ++i) tables[i] = float(std::sin(angle(i)));
}

void buildSaw(float* tables) {
    PartialSums partials;
    for (unsigned h = 1; h <= SAW_LAST_HARMONIC; ++h) {
        const double harmonic = h;
        partials.add([harmonic](double x) { return std::sin(harmonic * x) / harmonic; });
        const unsigned table = tableCompletedBy(h, SAW_TABLES, SAW_LAST_HARMONIC);
        if (table == SAW_TABLES) continue;
        for (unsigned i = 0; i < WAVE_TABLE_LENGTH; ++i) {
            const float s = partials.sum[i];
            // The full series tends to (pi - x) / 2, which peaks at pi / 2, so the factor 2 / pi *
            // 0.8 brings the ramp to about +-0.8, apart from the overshoot near the jump.
            tables[table * WAVE_TABLE_LENGTH + i] = ((s + s) / 3.1415927f) * 0.8f;
        }
    }
}

void buildSquare(float* tables) {
    PartialSums partials;
    for (unsigned h = 1; h <= SQUARE_LAST_HARMONIC; ++h) {
        // Even harmonics have the factor 1 - (-1)^h = 0 and leave the sums unchanged.
        if (h % 2 == 1) {
            const double harmonic = h;
            partials.add([harmonic](double x) { return std::sin(harmonic * x) * 2.0 / (2.0 * harmonic); });
        }
        const unsigned table = tableCompletedBy(h, SQUARE_TABLES, SQUARE_LAST_HARMONIC);
        if (table == SQUARE_TABLES) continue;
        // Runs for even h too, so every table is filled: h = 2 stores in table 1 the same sums
        // that h = 1 stored in table 0.
        std::copy(partials.sum.begin(), partials.sum.end(), tables + table * WAVE_TABLE_LENGTH);
    }
}

void buildTriangle(float* tables) {
    PartialSums partials;
    for (unsigned j = 0; j < TRIANGLE_LAST_ODD_HARMONICS; ++j) {
        const double harmonic = 2.0 * j + 1.0;
        // The quarter-cycle shift makes every cosine zero at x = 0, and the negative factor below
        // turns the wave so that it rises from there like the sine. Its peak approaches pi^2 / 8 *
        // 7 / 9.424778, about 0.916.
        partials.add(
            [harmonic](double x) { return std::cos(harmonic * (x + std::numbers::pi / 2.0)) / (harmonic * harmonic); });
        // Counts terms, not harmonic numbers: j = 2 adds harmonic 5 as the third term and
        // completes table 2.
        const unsigned table = tableCompletedBy(j + 1, TRIANGLE_TABLES, TRIANGLE_LAST_ODD_HARMONICS);
        if (table == TRIANGLE_TABLES) continue;
        for (unsigned i = 0; i < WAVE_TABLE_LENGTH; ++i)
            tables[table * WAVE_TABLE_LENGTH + i] = (partials.sum[i] * -7.0f) / 9.424778f;
    }
}

struct SharedTables {
    std::once_flag built;
    std::vector<float> values;
    std::vector<float> guarded;
};

SharedTables& shared(WaveTableKind kind) {
    // A function-local static is constructed once even when several threads arrive together. The
    // kind is the index, so the array needs one slot for each enumerator.
    static std::array<SharedTables, 4> tables;
    return tables[static_cast<unsigned>(kind)];
}

std::vector<float> guardedWaveTables(const std::vector<float>& tables) {
    const std::size_t count = tables.size() / WAVE_TABLE_LENGTH;
    std::vector<float> guarded(count * GUARDED_WAVE_TABLE_LENGTH);
    for (std::size_t t = 0; t < count; ++t) {
        const float* table = tables.data() + t * WAVE_TABLE_LENGTH;
        float* copy = guarded.data() + t * GUARDED_WAVE_TABLE_LENGTH;
        std::copy(table, table + WAVE_TABLE_LENGTH, copy);
        // Entry 1023 is followed by entry 0 of the same cycle, not by the start of the next table.
        copy[WAVE_TABLE_LENGTH] = table[0];
    }
    return guarded;
}

}  // namespace

unsigned waveTableCount(WaveTableKind kind) {
    switch (kind) {
        case WaveTableKind::sine:
            return 1;
        case WaveTableKind::saw:
            return SAW_TABLES;
        case WaveTableKind::square:
            return SQUARE_TABLES;
        case WaveTableKind::triangle:
            return TRIANGLE_TABLES;
    }
    return 0;
}

const char* waveTableCacheName(WaveTableKind kind) {
    switch (kind) {
        case WaveTableKind::sine:
            return "sine";
        case WaveTableKind::saw:
            return "saw";
        case WaveTableKind::square:
            return "square";
        case WaveTableKind::triangle:
            return "triangle";
    }
    return "";
}

std::vector<float> buildWaveTables(WaveTableKind kind) {
    std::vector<float> tables(std::size_t(waveTableCount(kind)) * WAVE_TABLE_LENGTH);
    switch (kind) {
        case WaveTableKind::sine:
            buildSine(tables.data());
            break;
        case WaveTableKind::saw:
            buildSaw(tables.data());
            break;
        case WaveTableKind::square:
            buildSquare(tables.data());
            break;
        case WaveTableKind::triangle:
            buildTriangle(tables.data());
            break;
    }
    return tables;
}

const float* sharedWaveTables(WaveTableKind kind) {
    SharedTables& tables = shared(kind);
    // Both vectors are filled under the one flag and not changed afterwards, so the returned
    // pointers stay valid. If the callable throws, the flag stays unset and the next caller tries
    // again.
    std::call_once(tables.built, [&] {
        tables.values = loadOrBuildWaveTables(kind, waveTableCacheDirectory());
        tables.guarded = guardedWaveTables(tables.values);
    });
    return tables.values.data();
}

const float* sharedGuardedWaveTables(WaveTableKind kind) {
    // This call must come first: it fills the guarded copy, or waits until another thread has done
    // so.
    sharedWaveTables(kind);
    return shared(kind).guarded.data();
}

void initializeWaveTables() {
    std::array<std::future<const float*>, 4> builds;
    // The loop index is cast to the kind, so the array size must match the enumerators, numbered
    // from 0. launch::async gives each kind its own thread instead of deferring the work to get.
    for (unsigned k = 0; k < builds.size(); ++k)
        builds[k] = std::async(std::launch::async, sharedWaveTables, static_cast<WaveTableKind>(k));
    // get blocks until that kind is ready and rethrows an exception raised while loading or
    // building it.
    for (auto& build : builds) build.get();
}

}  // namespace Drevik::DSP::OSC
