// One frame of a busy scene: 1,000 entities with an every-frame hook and 200
// trigger bodies moving at set velocities inside a box, many overlapping.
// Reports the median frame time (median_us) beside Google Benchmark's mean,
// since the occasional frame without a physics step pulls the mean down.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kHalfWidth = 10, kHalfHeight = 6;

class Drifter : public ComponentBase<Drifter> {
public:
    void Update() override { phase = phase > 100 ? 0 : phase + 0.25f; }
    float phase = 0;
};

// Keeps its body inside the box by turning its velocity round at the walls.
class Bouncer : public ComponentBase<Bouncer> {
public:
    void Start() override { body = GetEntity().GetComponent<Rigidbody2D>(); }
    void FixedStep() override {
        Rigidbody2D* rb = body.Get();
        if (!rb) return;
        Vec3 p = GetEntity().Position();
        Vec2 v = rb->Velocity();
        if ((p.x > kHalfWidth && v.x > 0) || (p.x < -kHalfWidth && v.x < 0)) v.x = -v.x;
        if ((p.y > kHalfHeight && v.y > 0) || (p.y < -kHalfHeight && v.y < 0)) v.y = -v.y;
        if (v != rb->Velocity()) rb->Velocity(v);
    }
    void TriggerEnter(Collider2D&) override { ++*hits; }
    Ref<Rigidbody2D> body;
    long* hits = nullptr;
};

void Build(Scene& scene, int drifters, int bodies, long* hits) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), y(-kHalfHeight, kHalfHeight),
        speed(-3, 3);
    for (int i = 0; i < drifters; ++i) scene.CreateEntity("drifter").AddComponent<Drifter>();
    for (int i = 0; i < bodies; ++i) {
        Entity& e = scene.CreateEntity("body");
        e.Position({x(gen), y(gen), 0});
        e.AddComponent<Rigidbody2D>().Velocity({speed(gen), speed(gen)});
        if (i % 2)
            e.AddComponent<CircleCollider2D>(0.3f);
        else
            e.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        e.AddComponent<Bouncer>().hits = hits;
    }
}

void RunFrames(benchmark::State& state, int drifters, int bodies) {
    Scene scene;
    long hits = 0;
    Build(scene, drifters, bodies, &hits);
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);  // bodies, fixtures and contacts settle
    hits = 0;
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.Frame(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["triggers_per_frame"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_Frame(benchmark::State& state) {
    RunFrames(state, 1000, 200);
}
void BM_FrameHooksOnly(benchmark::State& state) {
    RunFrames(state, 1000, 0);
}
void BM_FramePhysicsOnly(benchmark::State& state) {
    RunFrames(state, 0, 200);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHooksOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePhysicsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kes
