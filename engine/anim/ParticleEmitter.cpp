#include "engine/anim/ParticleEmitter.h"

namespace engine {

void ParticleRenderer::HashState(render::StateHash& hash) const {
    hash.Add(Tint);
    for (const auto& p : Effect.Particles()) {
        hash.Add(p.Position);
        hash.Add(p.Age);
    }
}

}  // namespace engine
