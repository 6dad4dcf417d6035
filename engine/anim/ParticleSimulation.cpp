#include "engine/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/Placement.h"

namespace engine {
namespace {

constexpr float kStep = 1.f / 60.f;
constexpr float kDegrees = 3.14159265358979323846f / 180.f;

}  // namespace

ParticleSimulation::ParticleSimulation() : _random(std::make_unique<Random>(1)) {}
ParticleSimulation::~ParticleSimulation() = default;

void ParticleSimulation::Play() {
    _particles.reserve(static_cast<size_t>(std::max(Settings.MaxParticles, 0)));
    _random->Seed(Settings.Seed);
    _emitting = true;
    _emitTime = 0;
    _emitDebt = 0;
    for (int i = 0; i < Settings.Burst; ++i) Spawn();
}

void ParticleSimulation::Spawn() {
    if (_particles.size() >= static_cast<size_t>(std::max(Settings.MaxParticles, 0))) return;
    const ParticleSettings& s = Settings;
    Random& rng = *_random;
    Particle p;
    float angle = (s.Direction + rng.Range(-0.5f, 0.5f) * s.Spread) * kDegrees;
    float speed = rng.Range(s.SpeedMin, std::max(s.SpeedMin, s.SpeedMax));
    p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.Lifetime = std::max(rng.Range(s.LifetimeMin, std::max(s.LifetimeMin, s.LifetimeMax)), 0.01f);
    p.Size = 1 + rng.Range(-1.f, 1.f) * s.SizeVariation;
    p.Rotation = rng.Range(0.f, 360.f);
    p.Spin = rng.Range(s.SpinMin, std::max(s.SpinMin, s.SpinMax));
    _particles.push_back(p);
}

void ParticleSimulation::Step(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            p = _particles.back();  // order does not matter; keeps the pool dense
            _particles.pop_back();
            continue;
        }
        p.Velocity = p.Velocity + Settings.Gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
        p.Rotation += p.Spin * dt;
        ++i;
    }
    if (!_emitting) return;
    _emitTime += dt;
    if (!Settings.Loop && _emitTime >= Settings.Duration) {
        _emitting = false;
        return;
    }
    _emitDebt += Settings.Rate * dt;
    while (_emitDebt >= 1) {
        _emitDebt -= 1;
        Spawn();
    }
}

void ParticleSimulation::Simulate(double seconds) {
    while (seconds > 1e-6) {
        float dt = static_cast<float>(std::min<double>(seconds, kStep));
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSimulation::Draw(render::DrawList& list, const Affine& localToScreen, Color tint) const {
    if (_particles.empty()) return;
    const ParticleSettings& s = Settings;
    const bool sprite = !s.Sprite.empty();
    const uint32_t spriteIndex = sprite ? list.AddString(s.Sprite) : 0;
    for (const Particle& p : _particles) {
        float t = std::clamp(p.Age / p.Lifetime, 0.f, 1.f);
        Color c = Lerp(s.StartColor, s.EndColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        float size = (s.StartSize + (s.EndSize - s.StartSize) * t) * p.Size;
        if (c.a <= 0 || size <= 0) continue;
        render::Placement at = render::Place(localToScreen, p.Position);
        Vec2 px{size * at.scale.x, size * at.scale.y};
        if (sprite) {
            render::SpriteCmd cmd;
            cmd.sprite = spriteIndex;
            cmd.center = at.center;
            cmd.size = px;
            cmd.rotation = at.rotation + p.Rotation;
            cmd.color = c;
            list.Add(cmd);
            continue;
        }
        render::ShapeCmd cmd;
        cmd.kind = s.Shape;
        cmd.center = at.center;
        cmd.size = px;
        cmd.rotation = at.rotation + p.Rotation;
        cmd.points = std::max(s.Points, 3);
        cmd.innerRatio = s.InnerRatio;
        cmd.color = c;
        cmd.color2 = c;
        list.Add(cmd);
    }
}

}  // namespace engine
