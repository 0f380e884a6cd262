/*
 * Runs a particle emitter on the CPU. Play only sets flags and clears the cycle clock; the work
 * happens in Simulate, which ages and removes live particles first and then emits by burst and by
 * rate through EmitOne. Emission and the particles' life are separate, so Stop leaves live
 * particles moving until they expire.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

RIDDLEBOX_COMPONENT(ParticleSystem);

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    RIDDLEBOX_FIELDS(t, duration, loop, playOnAwake, burstCount, emissionRate, startLifetime,
                     startSpeedMin, startSpeedMax, startSize, sizeOverLifeEnd, startColor, endColor,
                     gravity, coneAngle, randomRotation, angularVelocity, maxParticles, texture,
                     sortingOrder);
    RIDDLEBOX_OPERATIONS(t, Play, Stop, Clear);
}

namespace {
// Summed float frame times run a little short; this is far below one frame.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _burstDue = true;
    _cycleTime = 0;
    _emitDebt = 0;
}

void ParticleSystem::Stop() {
    _playing = false;
    _burstDue = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

bool ParticleSystem::isEmitting() const {
    return _playing && (loop || _cycleTime + kTimeTolerance < duration);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped, not queued, and older ones are left alone.
    if (static_cast<int>(_particles.size()) >= maxParticles || !gameObject()) return;
    const Transform& t = transform();
    Particle p;
    p.position = t.position();
    float spread = std::clamp(coneAngle, 0.f, 180.f);
    // Angle 0 points along x, so 90 degrees turn the cone to the emitter's up direction.
    float degrees = t.rotation() + 90.f + Random::Range(-spread, spread);
    float speed = Random::Range(std::min(startSpeedMin, startSpeedMax),
                                std::max(startSpeedMin, startSpeedMax));
    float radians = degrees * Mathf::Deg2Rad;
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.size = startSize;
    p.rotation = randomRotation ? Random::Range(0.f, 360.f) : 0.f;
    p.color = startColor;
    p.lifetime = std::max(startLifetime, 0.f);
    _particles.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    // Age and move what lives, then emit: a new particle shows where it was born.
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += angularVelocity * dt;
        // A lifetime of 0 counts as fully aged, which avoids dividing by zero.
        float life = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.f) : 1.f;
        p.size = startSize * Mathf::Lerp(1.f, sizeOverLifeEnd, life);
        p.color = Color::Lerp(startColor, endColor, life);
    }
    std::erase_if(_particles,
                  [](const Particle& p) { return p.age + kTimeTolerance >= p.lifetime; });

    if (!_playing) return;
    // The step that fires the burst does not advance the cycle clock; emission by rate starts with
    // the next one.
    if (_burstDue) {
        _burstDue = false;
        Emit(burstCount);
    } else if (isEmitting()) {
        float before = _cycleTime;
        _cycleTime += dt;
        // A one-shot cycle emits only for the part of the step inside it: duration 1, clock at
        // 0.95 and dt 0.1 give 0.05 seconds.
        float emittingFor = loop ? dt : std::max(0.f, std::min(_cycleTime, duration) - before);
        _emitDebt += emissionRate * emittingFor;
        // Fractions carry over: at 10 per second and 0.016 s steps the debt grows by 0.16, so the
        // seventh step emits one and keeps 0.12.
        int whole = static_cast<int>(_emitDebt + kTimeTolerance);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
        // A long step can cross several cycles: duration 0.5 and dt 1.2 from 0 give two bursts and
        // leave the clock at 0.2. The duration > 0 test keeps a zero duration from looping
        // forever.
        while (loop && duration > 0 && _cycleTime + kTimeTolerance >= duration) {
            _cycleTime -= duration;
            Emit(burstCount);
        }
    }
    // A one-shot system stops playing once its cycle is over and its last particle has died.
    if (!isEmitting() && _particles.empty()) _playing = false;
}
