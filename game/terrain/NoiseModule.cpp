#include "game/terrain/NoiseModule.h"

#include <cmath>
#include <utility>

#include "engine/platform/Random.h"
#include "game/terrain/NoiseUtil.h"

namespace bw {

NoiseModule::NoiseModule(int32_t seed) {
    // Seeding the shared generator is part of the contract: whoever draws from it next (scenery
    // placement) sees the same sequence after every chunk start.
    Random::InitState(seed);
    for (int32_t i = 0; i < 256; ++i) m_perm[i] = i;
    // The draw covers the whole table every time (not 0..i); the landscape depends on this bias.
    for (int32_t i = 255; i > 0; --i) std::swap(m_perm[i], m_perm[Random::Range(0, 256)]);
    for (int32_t i = 0; i < 256; ++i) m_perm[256 + i] = m_perm[i];
}

NoiseModule::Cell NoiseModule::Lattice(float c) {
    float f = std::floor(c);
    int32_t index;
    if (f >= -2147483648.0f && f < 2147483648.0f) {
        index = static_cast<int32_t>(f) & 255;
    } else {
        // Beyond the 32-bit range every float is a multiple of 256; the cast would be undefined.
        index = 0;
    }
    return {index, c - f};
}

float NoiseModule::Noise1D(float x) const {
    Cell cx = Lattice(x);
    int32_t X = cx.index, X1 = (X + 1) & 255;
    float fx = cx.fraction;
    return NoiseUtil::LERP(NoiseUtil::FADE(fx), NoiseUtil::GRAD1(m_perm[X], fx),
                           NoiseUtil::GRAD1(m_perm[X1], fx - 1.0f)) *
           0.188f;
}

float NoiseModule::Noise2D(float x, float y) const {
    Cell cx = Lattice(x), cy = Lattice(y);
    int32_t X = cx.index, X1 = (X + 1) & 255;
    int32_t Y = cy.index, Y1 = (Y + 1) & 255;
    float fx = cx.fraction, fy = cy.fraction;
    // y is looked up inside x; another order gives another landscape.
    int32_t h00 = m_perm[X + m_perm[Y]];
    int32_t h01 = m_perm[X + m_perm[Y1]];
    int32_t h10 = m_perm[X1 + m_perm[Y]];
    int32_t h11 = m_perm[X1 + m_perm[Y1]];
    float g00 = NoiseUtil::GRAD2(h00, fx, fy);
    float g01 = NoiseUtil::GRAD2(h01, fx, fy - 1.0f);
    float g10 = NoiseUtil::GRAD2(h10, fx - 1.0f, fy);
    float g11 = NoiseUtil::GRAD2(h11, fx - 1.0f, fy - 1.0f);
    float u = NoiseUtil::FADE(fx), v = NoiseUtil::FADE(fy);
    float a = NoiseUtil::LERP(v, g00, g01);
    float b = NoiseUtil::LERP(v, g10, g11);
    return NoiseUtil::LERP(u, a, b) * 0.507f;
}

float NoiseModule::Noise3D(float x, float y, float z) const {
    Cell cx = Lattice(x), cy = Lattice(y), cz = Lattice(z);
    int32_t X = cx.index, X1 = (X + 1) & 255;
    int32_t Y = cy.index, Y1 = (Y + 1) & 255;
    int32_t Z = cz.index, Z1 = (Z + 1) & 255;
    float fx = cx.fraction, fy = cy.fraction, fz = cz.fraction;
    auto hash = [this](int32_t a, int32_t b, int32_t c) {
        return m_perm[a + m_perm[b + m_perm[c]]];
    };
    float g000 = NoiseUtil::GRAD3(hash(X, Y, Z), fx, fy, fz);
    float g001 = NoiseUtil::GRAD3(hash(X, Y, Z1), fx, fy, fz - 1.0f);
    float g010 = NoiseUtil::GRAD3(hash(X, Y1, Z), fx, fy - 1.0f, fz);
    float g011 = NoiseUtil::GRAD3(hash(X, Y1, Z1), fx, fy - 1.0f, fz - 1.0f);
    float g100 = NoiseUtil::GRAD3(hash(X1, Y, Z), fx - 1.0f, fy, fz);
    float g101 = NoiseUtil::GRAD3(hash(X1, Y, Z1), fx - 1.0f, fy, fz - 1.0f);
    float g110 = NoiseUtil::GRAD3(hash(X1, Y1, Z), fx - 1.0f, fy - 1.0f, fz);
    float g111 = NoiseUtil::GRAD3(hash(X1, Y1, Z1), fx - 1.0f, fy - 1.0f, fz - 1.0f);
    float u = NoiseUtil::FADE(fx), v = NoiseUtil::FADE(fy), w = NoiseUtil::FADE(fz);
    float a0 = NoiseUtil::LERP(w, g000, g001);
    float a1 = NoiseUtil::LERP(w, g010, g011);
    float b0 = NoiseUtil::LERP(w, g100, g101);
    float b1 = NoiseUtil::LERP(w, g110, g111);
    float a = NoiseUtil::LERP(v, a0, a1);
    float b = NoiseUtil::LERP(v, b0, b1);
    return NoiseUtil::LERP(u, a, b) * 0.936f;
}

float NoiseModule::FractalNoise2D(float, float, int32_t, float, float) const { return 1.0f; }

}  // namespace bw
