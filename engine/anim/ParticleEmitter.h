#pragma once
#include "engine/anim/ParticleSimulation.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Play, Stop, Clear and stepping for the two emitters below: they differ only in where they
// are drawn. Speed 0 freezes the particles where they are, and so does a paused game (time
// scale 0) unless they run on real time (a burst over a pause menu).
template <class Base>
class ParticleEffect : public Base {
public:
    ParticleSimulation Effect;
    bool PlayOnStart = false;
    float Speed = 1;
    bool RealTime = false;

    void Play() { Effect.Play(); }
    void Stop() { Effect.Stop(); }
    void Clear() { Effect.Clear(); }
    bool IsAlive() const { return Effect.IsAlive(); }
    size_t ParticleCount() const { return Effect.ParticleCount(); }

protected:
    void Start() override {
        if (PlayOnStart) Effect.Play();
    }
    void Update() override {
        const Clock& clock = this->GetClock();
        const float dt = RealTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        const bool frozen = Speed <= 0 || (!RealTime && clock.TimeScale() <= 0);
        if (!frozen && Effect.IsAlive()) {
            Effect.Step(dt * Speed);
            this->GetClock().RequestFrame();  // moving particles need the next frame
        }
    }
};

// A particle effect on a canvas, drawn with the canvas in hierarchy order (coin bursts,
// sparkles on a reward screen). It never catches pointers.
class ParticleEmitter : public ParticleEffect<ui::Graphic> {
public:
    ParticleEmitter() { RaycastTarget = false; }
    void Emit(ui::UiDrawContext& ctx) const override {
        Effect.Draw(ctx.List, ctx.LocalToScreen, FinalColor(ctx.Alpha));
    }
    bool HitTest(Vec2, Vec2) const override { return false; }
};

// The same in the world, sorted like any renderer (effects on the board).
class ParticleRenderer : public ParticleEffect<render::Renderer> {
public:
    Color Tint = Color::White();
    void Emit(render::RenderContext& ctx) const override { Effect.Draw(ctx.List, ctx.LocalToScreen, Tint); }
    // Always moving while alive: never part of a cached static group.
    void HashState(render::StateHash& hash) const override;
};

}  // namespace engine
