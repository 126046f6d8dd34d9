#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/terrain/EnvironmentData.h"
#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainPainter.h"
#include "game/terrain/TerrainShape.h"

namespace bw {

class BoxCollider2D;
class BuoyancyEffector2D;
class ChainCollider2D;
class HeightFieldCollider3D;
class LineRenderer;
class Material;
class MeshFilter;
class MeshRenderer;
class Texture;

/// One 500-unit strip of the landscape: the ground the 2D physics stands on (tagged "Terrain"),
/// the water volume with buoyancy and its drawn surface (tagged "Water"), the profile line, the
/// height field drawn in 3D with its collider (tagged "Terrain"), the cut face, and scenery.
/// Its object sits at (index × 500, 0, −21); everything else lives on child objects it makes.
class TerrainChunk : public Component {
public:
    /// The water surface object (the flat top, the front face and the surface line).
    Ref<Object> waterTx;
    /// The object that draws the height field.
    Ref<Object> terrain;
    /// The height field's 3D collider; scenery placement casts its rays against it.
    Ref<HeightFieldCollider3D> terrainCollider;
    /// Our texturing step; without it the height field stays unpainted.
    std::unique_ptr<TerrainPainter> toolkit = std::make_unique<TerrainPainter>();
    /// The 2D ground: one closed path, a loop of smooth segments.
    Ref<ChainCollider2D> polygonCollider;
    /// The 2D water volume, a trigger box the buoyancy effector fills.
    Ref<BoxCollider2D> boxCollider;
    Ref<BuoyancyEffector2D> buoyancyEffector2D;
    /// The line along the ground profile.
    Ref<LineRenderer> lineRenderer;
    /// Holds the cut face mesh.
    Ref<MeshFilter> edgeMeshFilter;
    /// The scenery this chunk placed.
    std::vector<Ref<Object>> loadedObjs;
    /// The chunk's noise, seed 1, made when it first becomes active.
    std::unique_ptr<RidgedNoise> noise;
    /// Chunk index along x (origin x / 500) and the noise offset along the depth.
    int32_t position_X = 0;
    int32_t position_Y = 0;
    /// Grid size r (r × r samples); takes effect at the next generation.
    int32_t resolution = TerrainLayout::Resolution;
    /// Where the current environment comes from (the world); unset or null: the built-in one.
    std::function<const EnvironmentData*()> environment;

    /// Recomputes `position_X` from the object's world x and generates.
    void Regenerate();
    void Init(int32_t X, int32_t Y) { Generate(X, Y); }
    /// Builds water, ground, line, height field, textures, cut face, then starts the scenery.
    void Generate(int32_t tileX, int32_t tileY);
    /// Paints the height field from the environment's four height textures.
    void GenerateTextures();
    /// The drawn pieces of the height field (see `BuildHeightFieldPieces`), children of
    /// `terrain`; the full grid mesh on `terrain` itself keeps the data but is not drawn.
    const std::vector<Ref<MeshRenderer>>& fieldPieces() const { return fieldPieces_; }
    /// The cut face from the 2r edge points.
    void GenerateEdgeMesh(const std::vector<Vector3>& points);
    /// Waits for the end of the frame, then replaces the scenery by downward rays.
    Task PlaceTrees();
    /// Places the scenery again (at the end of this frame), e.g. for a new graphics quality.
    void ReplaceScenery() { StartTask(PlaceTrees()); }
    /// Factor on each scenery kind's attempts, 0..4 (the graphics quality sets it).
    static inline float sceneryShare = 1.0f;
    /// The current environment.
    const EnvironmentData& GetWorld() const;

    /// What the last generation built (empty before the first).
    const TerrainShape& shape() const { return shape_; }
    /// Ground profile height (world y) at world x, when x lies on this chunk.
    std::optional<float> GroundHeightAt(float worldX) const;
    /// How many generations ran, for diagnostics and tests.
    int generations() const { return generations_; }
    /// Whether this chunk's water is switched on.
    bool hasWater() const;

    void Awake() override;
    void Start() override;

private:
    void BuildChildren();
    void GenerateWater(float w);
    std::shared_ptr<Material> GroundMaterial(const EnvironmentData& env);
    void BuildFieldPieces();

    TerrainShape shape_;
    int generations_ = 0;
    Ref<MeshRenderer> terrainRenderer_;
    std::vector<Ref<MeshRenderer>> fieldPieces_;
    Ref<Object> waterFront_, waterTop_;
    Ref<LineRenderer> waterLine_;
    Ref<class WaterSplasher> splasher_;
    std::shared_ptr<Material> groundMaterial_, faceMaterial_;
    // The texture a face material was made from, to skip rebuilding it for the same environment.
    std::string faceTextureKey_;
};

}  // namespace bw
