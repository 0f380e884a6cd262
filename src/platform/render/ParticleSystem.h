#pragma once
#include <string>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/Math.h"

// One live particle, in world units (1 unit = 100 px) and degrees.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float size = 0;      // current width and height
    float rotation = 0;  // degrees about z
    Color color;
    float age = 0;
    float lifetime = 1;
};

// A world-space emitter. While playing it emits `burstCount` particles at the start of each
// cycle of `duration` seconds plus `emissionRate` per second, from its world position, in a cone
// around its up direction. Particles then move on their own (world space), fall with `gravity`,
// shrink or grow towards sizeOverLifeEnd * startSize and blend from startColor to endColor over
// their life. Simulated in Update on game time; the renderer draws particles() with `texture`.
// Frame rule: particles emitted in an Update have age 0 in that frame and are removed in the
// Update in which their age reaches their lifetime.
class ParticleSystem final : public Component {
public:
    float duration = 1;       // seconds per emission cycle
    bool loop = true;         // cycles repeat; otherwise emission ends after one cycle
    bool playOnAwake = true;  // plays whenever the object becomes active
    int burstCount = 0;       // particles at the start of each cycle
    float emissionRate = 10;  // particles per second during a cycle
    float startLifetime = 1;  // seconds
    float startSpeedMin = 1;  // world units per second
    float startSpeedMax = 2;
    float startSize = 0.3f;     // world units
    float sizeOverLifeEnd = 1;  // size at death as a factor of startSize
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    float gravity = 0;     // world units per second squared, downwards
    float coneAngle = 25;  // half-angle around the emitter's up, degrees (180: all around)
    bool randomRotation = false;
    float angularVelocity = 0;  // degrees per second
    int maxParticles = 200;
    std::string texture;  // sprite resource path ("Sprites/Star"); empty: the renderer's plain dot
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

    // Starts a new cycle from its beginning (the burst comes at the next Update).
    void Play();
    // Ends emission; live particles play out.
    void Stop();
    // Removes every live particle.
    void Clear();
    void Emit(int count);
    // Emitting, or a one-shot system whose particles still live; false after Stop.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const;
    const std::vector<Particle>& particles() const { return _particles; }

    void OnEnable() override;
    void Update() override;

    // One simulation step of dt seconds (Update runs it on Time::deltaTime).
    void Simulate(float dt);

private:
    void EmitOne();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _burstDue = false;
    float _cycleTime = 0;
    float _emitDebt = 0;  // fractional particles owed by the rate
};
