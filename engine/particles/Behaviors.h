#pragma once
// The emitter behaviours, chosen by the emitter's type number (see Emitter.h). Each has the signature of
// Emitter::Behavior. The continuous ones spawn while the accumulator is at least 1, one particle per unit,
// and stop early when the pool is empty (the accumulator keeps what was not spent).

class Emitter;
class EmitterEngine;

void ParticleFlame(EmitterEngine* engine, Emitter* emitter, float dt);
void ParticleDust(EmitterEngine* engine, Emitter* emitter, float dt);
void ParticleLeaves(EmitterEngine* engine, Emitter* emitter, float dt);
// Event-driven: the player's dust, bursts and trails, and the three lantern plants' bursts.
void YselEmitter(EmitterEngine* engine, Emitter* emitter, float dt);
void GPlantEmitter(EmitterEngine* engine, Emitter* emitter, float dt);
void BPlantEmitter(EmitterEngine* engine, Emitter* emitter, float dt);
void PPlantEmitter(EmitterEngine* engine, Emitter* emitter, float dt);
// Kept for their numbers' sake; they do nothing.
void ParticleExplosion(EmitterEngine* engine, Emitter* emitter, float dt);
void ParticleInplosion(EmitterEngine* engine, Emitter* emitter, float dt);
void ParticleInverseFlame(EmitterEngine* engine, Emitter* emitter, float dt);

// The behaviour of a type number, or null for a type without one.
using BehaviorFunction = void (*)(EmitterEngine*, Emitter*, float);
BehaviorFunction BehaviorForType(int type);
