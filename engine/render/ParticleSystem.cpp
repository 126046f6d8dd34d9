/*
 * Simulates and draws short-lived coloured squares. Update ages and moves the live particles,
 * drops expired ones and only then emits, so new particles first move on the next frame. Positions
 * are kept in world space, so moving the object does not drag along particles already emitted.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Object.h"

namespace bw {

// A xorshift step; the state must never be zero, as zero would stay zero. The top 24 bits over
// 2^24 give a value from 0 to just under 1.
float ParticleSystem::Rand01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return (seed_ >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit(int n) {
    if (n <= 0) return;
    const Vector3 origin = transform().position();
    const Vector3 up = transform().up();
    // Directions lie in the xy plane: with up at (0, 1) and a cone of 25, angles run from 65 to
    // 115 degrees.
    const float base = std::atan2(up.y, up.x);
    const float cone = coneAngle * std::numbers::pi_v<float> / 180.f;
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float a = base + (Rand01() * 2 - 1) * cone;
        particles_.push_back(
            {origin, Vector3{std::cos(a), std::sin(a), 0} * startSpeed, 0, startLifetime});
    }
}

void ParticleSystem::Update() {
    const float dt = time().deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= 9.81f * gravityModifier * dt;
        p.pos += p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    elapsed_ += dt;
    owed_ += rateOverTime * dt;
    // The fraction is carried over: at 10 per second and steps of 0.04 s, owed_ goes 0.4, 0.8,
    // 1.2, so the third frame emits one and keeps 0.2. Particles refused at maxParticles are not
    // made up later.
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    Emit(n);
    if (!loop && elapsed_ >= duration)
        playing_ = false;
    else if (loop && elapsed_ >= duration)
        elapsed_ -= duration;
}

void ParticleSystem::Collect(DrawList& out) {
    if (particles_.empty()) return;
    const Material& mat = sharedMaterial ? *sharedMaterial : DefaultLineMaterial();
    const bool blend = NeedsBlend(mat, std::min(startColor.a, endColor.a));
    auto w = out.Begin(&mat, blend, transform().position().z);
    const float h = startSize * 0.5f;
    for (const auto& p : particles_) {
        // A particle emitted with zero lifetime can be drawn before Update removes it; the test
        // avoids 0/0 and gives it endColor.
        Color c = Color::Lerp(startColor, endColor, p.life > 0 ? p.age / p.life : 1);
        uint32_t b = w.count();
        w.Add(p.pos + Vector3{-h, -h, 0}, {0, 0}, c);
        w.Add(p.pos + Vector3{h, -h, 0}, {1, 0}, c);
        w.Add(p.pos + Vector3{h, h, 0}, {1, 1}, c);
        w.Add(p.pos + Vector3{-h, h, 0}, {0, 1}, c);
        w.Triangle(b, b + 2, b + 1);
        w.Triangle(b, b + 3, b + 2);
    }
}

}  // namespace bw
