#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Random;

// The look and motion of an emitter's particles. Units are the canvas units of its
// rectangle (y up); particles live in the emitter's local space and move with it.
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

// A pooled particle effect on a canvas. Play starts emitting (burst, then Rate), Stop ends
// the emission and lets the live particles finish, Clear removes them; restarting an effect
// is Stop, Clear, Play. Stepping and drawing allocate nothing once the pool exists.
class ParticleEmitter : public ui::Graphic {
public:
    ParticleSettings Settings;
    bool PlayOnStart = false;
    float Speed = 1;  // 0 freezes the particles where they are

    ParticleEmitter();
    ~ParticleEmitter() override;

    void Play();
    void Stop();
    void Clear();
    // Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    size_t ParticleCount() const { return _particles.size(); }
    // Moves the effect on by seconds in frame-sized steps, whatever Speed says (tests, and
    // pictures of an effect at a given moment).
    void Simulate(double seconds);

    void Emit(ui::UiDrawContext& ctx) const override;
    bool HitTest(Vec2, Vec2) const override { return false; }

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

protected:
    void Start() override;
    void Update() override;

private:
    void Step(float dt);
    void Spawn();

    std::vector<Particle> _particles;  // live ones; capacity is the pool
    std::unique_ptr<Random> _random;
    bool _emitting = false;
    float _emitTime = 0;
    float _emitDebt = 0;
};

}  // namespace engine
