#pragma once
#include <array>
#include <cstdint>

namespace bw {

/// A seeded permutation table with 1D, 2D and 3D gradient noise on it.
class NoiseModule {
public:
    /// Builds the table from `seed`; reseeds the shared random generator on the way.
    explicit NoiseModule(int32_t seed);
    virtual ~NoiseModule() = default;

    /// Gradient noise at a point, roughly within −1..1 and 0 at every lattice point.
    float Noise1D(float x) const;
    float Noise2D(float x, float y) const;
    float Noise3D(float x, float y, float z) const;
    /// Fractal sum of octaves; the base module has none and answers 1.
    virtual float FractalNoise2D(float x, float y, int32_t octNum, float frq, float amp) const;

    /// Lattice cell of one coordinate: low eight bits of floor(c), and the fraction c − floor(c).
    struct Cell {
        int32_t index;
        float fraction;
    };
    static Cell Lattice(float c);

    /// Entries 0..255 a permutation of 0..255; 256..511 repeat them so sums never wrap.
    std::array<int32_t, 512> m_perm{};
};

}  // namespace bw
