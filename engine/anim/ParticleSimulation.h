#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Affine.h"

namespace engine {

class Random;

// The look and motion of an effect's particles. Units are those of the object it sits on
// (canvas units on a canvas, world units in the world), y up; particles live in its local
// space and move with it.
struct ParticleSettings {
    int Burst = 24;      // particles at Play
    float Rate = 0;      // further particles per second while emitting
    float Duration = 1;  // seconds Rate emits after Play (Loop: until Stop)
    bool Loop = false;
    float LifetimeMin = 0.6f, LifetimeMax = 1.f;  // seconds
    float SpeedMin = 300, SpeedMax = 600;         // units per second
    float Direction = 90;                         // degrees, 0 right, 90 up
    float Spread = 360;                           // degrees around Direction
    Vec2 Gravity{0, -900};                        // units per second squared
    float StartSize = 24, EndSize = 0;            // over life
    float SizeVariation = 0.3f;                   // each particle's size within +-30%
    Color StartColor = Color::White();
    Color EndColor{1, 1, 1, 0};
    float SpinMin = 0, SpinMax = 0;  // degrees per second
    render::ShapeKind Shape = render::ShapeKind::Circle;
    int Points = 5;           // Star points, Polygon sides
    float InnerRatio = 0.5f;  // Star
    std::string Sprite;       // resource path; drawn instead of Shape when set
    int MaxParticles = 64;    // the pool: particles beyond it are not born
    int Seed = 1;             // the same burst every Play
};

// The particles of one effect, pooled: Play starts emitting (burst, then Rate), Stop ends the
// emission and lets the live particles finish, Clear removes them; restarting an effect is
// Stop, Clear, Play. Stepping and drawing allocate nothing once the pool exists.
class ParticleSimulation {
public:
    ParticleSettings Settings;

    ParticleSimulation();
    ~ParticleSimulation();
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    void Play();
    void Stop() { _emitting = false; }
    void Clear() { _particles.clear(); }
    // Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    size_t ParticleCount() const { return _particles.size(); }
    void Step(float dt);
    // Moves on by seconds in frame-sized steps (tests, pictures of an effect at a moment).
    void Simulate(double seconds);
    // One shape or sprite per live particle, placed through the local-to-screen mapping and
    // multiplied by tint.
    void Draw(render::DrawList& list, const Affine& localToScreen, Color tint) const;

    struct Particle {
        Vec2 Position;
        Vec2 Velocity;
        float Age = 0;
        float Lifetime = 1;
        float Size = 1;  // multiplies the size over life
        float Rotation = 0;
        float Spin = 0;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

private:
    void Spawn();

    std::vector<Particle> _particles;  // live ones; capacity is the pool
    std::unique_ptr<Random> _random;
    bool _emitting = false;
    float _emitTime = 0;
    float _emitDebt = 0;
};

}  // namespace engine
