/*
 * Slides a row of three terrain chunks along x so that the camera stays over the middle one. Each
 * physics step turns the camera's x into a chunk index and compares it with the centre chunk's own
 * index. When the plan reports a change, the slots are reordered and the chunks marked as moving
 * are repositioned and rebuilt, so chunk objects are reused rather than created. Height queries go
 * through the same three slots.
 */
#include "game/terrain/TerrainController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/terrain/TerrainChunk.h"
#include "game/terrain/TerrainRecycling.h"
#include "game/terrain/TerrainShape.h"

namespace bw {

TerrainController* TerrainController::instance = nullptr;

TerrainController* TerrainController::Build(Scene& scene,
                                            std::function<const EnvironmentData*()> environment) {
    Object* root = scene.CreateObject("Terrain");
    auto* controller = root->AddComponent<TerrainController>();
    const char* names[3] = {"Terrain Chunk Left", "Terrain Chunk Centre", "Terrain Chunk Right"};
    for (int i = 0; i < 3; ++i) {
        Object* o = scene.CreateObject(names[i], root);
        // Slots 0, 1 and 2 start at x = −500, 0 and 500.
        o->transform.SetPosition(
            {static_cast<float>(i - 1) * TerrainLayout::Width, 0, TerrainLayout::ChunkZ});
        auto* chunk = o->AddComponent<TerrainChunk>();
        chunk->environment = environment;
        // The strip of noise the landscape is cut from; this one starts the default environment
        // on a dry slope with water in the valleys beside it.
        chunk->position_Y = 5;
        controller->tileMap[static_cast<size_t>(i)] = chunk;
    }
    return controller;
}

void TerrainController::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

// The comparison keeps a duplicate rejected in `Awake` from clearing the pointer to the live
// controller.
void TerrainController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

TerrainController::~TerrainController() {
    if (instance == this) instance = nullptr;
}

void TerrainController::FixedUpdate() {
    if (instance != this) return;
    Object* cam = cameraTx.get();
    if (!cam) {
        Camera* main = Camera::Main(*scene());
        cam = main ? main->object() : nullptr;
    }
    if (cam) Recycle(cam->transform.position().x);
}

void TerrainController::Recycle(float cameraX) {
    P = ChunkIndexAt(cameraX);
    TerrainChunk* centre = tileMap[1].get();
    if (!centre) return;
    RecyclePlan plan = PlanRecycle(P, centre->position_X);
    if (!plan.changed()) return;
    // Reordering goes through a copy because slots feed each other: with `from` = {1, 2, 0},
    // writing in place would overwrite slot 0 before slot 2 reads it.
    std::array<Ref<TerrainChunk>, 3> next;
    for (size_t i = 0; i < 3; ++i) next[i] = tileMap[static_cast<size_t>(plan.from[i])];
    tileMap = next;
    for (size_t i = 0; i < 3; ++i) {
        TerrainChunk* c = tileMap[i].get();
        if (!c || !plan.moves[i]) continue;
        // The move must come first, since `Regenerate` derives `position_X` from the object's
        // world x, and the next step compares against that index.
        c->transform().SetPosition(
            {static_cast<float>(plan.index[i]) * TerrainLayout::Width, 0, TerrainLayout::ChunkZ});
        c->Regenerate();
    }
}

void TerrainController::RegenerateAll() {
    for (auto& c : tileMap)
        if (c) c->Regenerate();
}

std::optional<float> TerrainController::GroundHeightAt(float worldX) const {
    for (const auto& c : tileMap)
        if (c)
            if (auto h = c->GroundHeightAt(worldX)) return h;
    return std::nullopt;
}

}  // namespace bw
