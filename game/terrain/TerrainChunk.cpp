#include "game/terrain/TerrainChunk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/BuoyancyEffector2D.h"
#include "engine/physics2d/ChainCollider2D.h"
#include "engine/physics3d/HeightFieldCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/terrain/EnvironmentLoader.h"
#include "game/terrain/LowPolyMesh.h"
#include "game/terrain/SceneryPlanner.h"
#include "game/terrain/SceneryTemplates.h"
#include "game/terrain/Splash.h"
#include "game/terrain/TerrainBackdrop.h"
#include "game/terrain/TerrainMeshes.h"
#include "game/terrain/WaterDistortion.h"
#include "game/terrain/WaterLine.h"

namespace bw {

namespace {

// Local depth of the water's front face: just behind the ground line's plane and before the
// backdrop starts to recede, so the drawn surface stands exactly at the water line the physics
// uses, and the cut face (at the plane and slanting in front of it) hides the water wherever the
// ground stands higher.
constexpr float kWaterFrontZ = (TerrainLayout::useZ + TerrainLayout::backdropZ) * 0.5f;

Color Mean(const HeightTexture& t) {
    return {(t.colorA.r + t.colorB.r) * 0.5f, (t.colorA.g + t.colorB.g) * 0.5f,
            (t.colorA.b + t.colorB.b) * 0.5f, 1.0f};
}

Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

std::shared_ptr<Texture> TextureOf(const HeightTexture& t, int size) {
    Image img(size, size);
    img.pixels() = t.Pixels(size);
    auto tex = std::make_shared<Texture>(std::move(img));
    tex->wrapMode = WrapMode::Repeat;
    return tex;
}

// The ground textures at the size they are drawn, shared by every chunk that paints with them.
std::shared_ptr<Texture> LayerTexture(const HeightTexture& t) {
    static std::map<std::string, std::weak_ptr<Texture>> made;
    char key[256];
    std::snprintf(key, sizeof key, "%s|%d|%.3f %.3f %.3f|%.3f %.3f %.3f|%.2f|%s", t.name.c_str(),
                  t.seed, t.colorA.r, t.colorA.g, t.colorA.b, t.colorB.r, t.colorB.g, t.colorB.b,
                  t.frequency, t.pattern.c_str());
    if (auto live = made[key].lock()) return live;
    auto tex = TextureOf(t, 128);
    made[key] = tex;
    return tex;
}

// A light grain multiplied over the painted colours so the ground does not read as flat paint.
const std::shared_ptr<Texture>& GrainTexture() {
    static const std::shared_ptr<Texture> grain = [] {
        HeightTexture g;
        g.colorA = {0.80f, 0.80f, 0.80f};
        g.colorB = {1.0f, 1.0f, 1.0f};
        g.frequency = 10;
        g.seed = 7;
        return TextureOf(g, 64);
    }();
    return grain;
}

// Ripples of the water: crossing waves of whole periods so the picture tiles, light crests on a
// darker trough. `bump` gives the grey detail map multiplied over the colour instead.
std::shared_ptr<Texture> RippleTexture(bool bump) {
    constexpr int kSize = 128;
    constexpr float kTau = 6.2831853f;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            float w = std::sin(kTau * (3 * u + 2 * v)) + std::sin(kTau * (5 * u - 3 * v)) * 0.6f +
                      std::sin(kTau * (2 * u + 7 * v) + 1.3f) * 0.4f;
            float crest = std::pow(std::clamp((w + 2.0f) / 4.0f, 0.0f, 1.0f), 3.0f);
            Color c =
                bump ? Color{0.82f + 0.18f * crest, 0.82f + 0.18f * crest, 0.82f + 0.18f * crest, 1}
                     : Color{0.80f + 0.35f * crest, 0.88f + 0.25f * crest, 1.0f, 1};
            img.SetPixel(x, y, {std::min(c.r, 1.0f), std::min(c.g, 1.0f), c.b, 1});
        }
    auto tex = std::make_shared<Texture>(std::move(img));
    tex->wrapMode = WrapMode::Repeat;
    return tex;
}

const std::shared_ptr<Texture>& WaterTexture() {
    static const std::shared_ptr<Texture> t = RippleTexture(false);
    return t;
}

const std::shared_ptr<Texture>& WaterBump() {
    static const std::shared_ptr<Texture> t = RippleTexture(true);
    return t;
}

// A unit quad whose uvs repeat `u` × `v` times, so the detail map (which takes the mesh's uvs
// as they are) repeats too.
std::shared_ptr<Mesh> RepeatedQuad(float u, float v) {
    auto m = std::make_shared<Mesh>(Mesh::Quad(1, 1));
    for (Vector2& t : m->uv) t = {t.x * u, t.y * v};
    m->MarkChanged();
    return m;
}

// The water's picture repeats about every this many world units.
constexpr float kRippleSize = 6.0f;

const EnvironmentData& BuiltinEnvironment() {
    static const EnvironmentData e = EnvironmentLoader::BuiltinDefault();
    return e;
}

}  // namespace

void TerrainChunk::Awake() { BuildChildren(); }

void TerrainChunk::BuildChildren() {
    Scene& s = *scene();
    Object* self = object();

    Object* water = s.CreateObject("Water", self);
    water->tag = "Water";
    auto* box = water->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    boxCollider = box;
    auto* buoyancy = water->AddComponent<BuoyancyEffector2D>();
    buoyancy->density = 1.0f;
    buoyancy->linearDrag = 2.0f;
    buoyancy->angularDrag = 2.0f;
    buoyancyEffector2D = buoyancy;
    splasher_ = water->AddComponent<WaterSplasher>();

    Object* surface = s.CreateObject("Water Surface", self);
    waterTx = surface;
    Object* top = s.CreateObject("Water Top", surface);
    top->transform.SetLocalRotation(Quaternion::Euler({90, 0, 0}));
    auto* topRenderer = top->AddComponent<MeshRenderer>();
    topRenderer->mesh = std::make_shared<Mesh>(Mesh::Quad(1, 1));
    // Water belongs to the landscape's backdrop: the ground in front of it hides it where the
    // land is higher, and machines in it always show in front.
    auto topMaterial = std::make_shared<Material>(Color{0.25f, 0.50f, 0.80f, 0.55f}, "Water Top");
    topMaterial->background = true;
    topMaterial->mainTexture = WaterTexture();
    topMaterial->detailTexture = WaterBump();
    topRenderer->sharedMaterial = topMaterial;
    // Seen in perspective the surface ripples.
    top->AddComponent<WaterDistortion>()->meshRenderer = topRenderer;
    waterTop_ = top;
    Object* front = s.CreateObject("Water Front", surface);
    auto* frontRenderer = front->AddComponent<MeshRenderer>();
    frontRenderer->mesh = std::make_shared<Mesh>(Mesh::Quad(1, 1));
    auto frontMaterial = std::make_shared<Material>(Color{0.20f, 0.46f, 0.84f, 0.5f}, "Water");
    frontMaterial->background = true;
    frontMaterial->mainTexture = WaterTexture();
    frontMaterial->detailTexture = WaterBump();
    frontRenderer->sharedMaterial = frontMaterial;
    // Seen flat, the water's face drifts slowly.
    front->AddComponent<TextureOffsetter>()->meshRenderer = frontRenderer;
    waterFront_ = front;
    auto* line = front->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetWidth(0.3f);
    line->SetColor({0.80f, 0.92f, 1.0f, 0.95f});
    auto surfaceLine = std::make_shared<Material>(Color::white(), "Water Line");
    surfaceLine->lit = false;
    surfaceLine->background = true;
    line->sharedMaterial = surfaceLine;
    front->AddComponent<WaterLine>()->line = line;
    waterLine_ = line;

    Object* ground = s.CreateObject("Ground", self);
    ground->tag = "Terrain";
    polygonCollider = ground->AddComponent<ChainCollider2D>();
    auto* profile = ground->AddComponent<LineRenderer>();
    profile->useWorldSpace = false;
    profile->SetWidth(0.35f);
    // The landscape is the backdrop: the machines always stand in front of it, even where hills
    // behind the ground line are nearer the camera than they are.
    auto lineMaterial = std::make_shared<Material>(Color::white(), "Ground Line");
    lineMaterial->lit = false;
    lineMaterial->background = true;
    profile->sharedMaterial = lineMaterial;
    lineRenderer = profile;

    Object* field = s.CreateObject("Height Field", self);
    field->tag = "Terrain";
    terrain = field;
    terrainRenderer_ = field->AddComponent<MeshRenderer>();
    // Drawn by its pieces: fewer samples far back, and what the camera cannot see is left out.
    terrainRenderer_->visible = false;
    terrainCollider = field->AddComponent<HeightFieldCollider3D>();

    Object* face = s.CreateObject("Cut Face", self);
    edgeMeshFilter = face->AddComponent<MeshFilter>();
    face->AddComponent<MeshRenderer>();
}

void TerrainChunk::Start() {
    if (!noise) noise = std::make_unique<RidgedNoise>(1);
    // The world may have chosen its environment (and so generated this chunk) before the chunk
    // started; the landscape would come out the same, so it is not built twice.
    if (generations_ > 0) return;
    position_X = static_cast<int32_t>(std::trunc(transform().position().x / TerrainLayout::Width));
    Generate(position_X, position_Y);
}

void TerrainChunk::Regenerate() {
    position_X = static_cast<int32_t>(std::trunc(transform().position().x / TerrainLayout::Width));
    Generate(position_X, position_Y);
}

const EnvironmentData& TerrainChunk::GetWorld() const {
    const EnvironmentData* e = environment ? environment() : nullptr;
    return e ? *e : BuiltinEnvironment();
}

bool TerrainChunk::hasWater() const { return waterTx && waterTx->activeSelf(); }

void TerrainChunk::GenerateWater(float w) {
    const bool on = w > 0;
    if (boxCollider) boxCollider->object()->SetActive(on);
    if (buoyancyEffector2D) buoyancyEffector2D->SetEnabled(on);
    if (waterTx) waterTx->SetActive(on);
    if (!on) return;
    const float depth = TerrainLayout::RowSpacing * static_cast<float>(std::max(resolution - 1, 1));
    waterTx->transform.SetLocalPosition({250, w, 249});
    boxCollider->SetSize({TerrainLayout::Width, w});
    boxCollider->SetOffset({250, w * 0.5f});
    buoyancyEffector2D->surfaceLevel = w;
    // Seen flat, the water shows as its front face; the top shows in perspective.
    // The top runs from the front face back to the far edge, receding to the horizon.
    waterTop_->transform.SetLocalPosition({0, 0, (kWaterFrontZ + depth) * 0.5f - 249});
    waterTop_->transform.SetLocalScale({TerrainLayout::Width, depth - kWaterFrontZ, 1});
    waterFront_->transform.SetLocalPosition({0, -w * 0.5f, kWaterFrontZ - 249});
    waterFront_->transform.SetLocalScale({TerrainLayout::Width, w, 1});
    // The ripples keep their size whatever the water's depth.
    const float across = TerrainLayout::Width / kRippleSize;
    if (auto* r = waterTop_->GetComponent<MeshRenderer>())
        r->mesh = RepeatedQuad(across, std::max(depth - kWaterFrontZ, 1.0f) / kRippleSize);
    if (auto* r = waterFront_->GetComponent<MeshRenderer>())
        r->mesh = RepeatedQuad(across, std::max(w, 1.0f) / kRippleSize);
    if (splasher_) splasher_->waterLevel = transform().position().y + w;
    // The line sits on the front face's top edge, in that face's scaled frame.
    waterLine_->SetPositions({{-0.5f, 0.5f, -0.01f}, {0.5f, 0.5f, -0.01f}});
}

void TerrainChunk::Generate(int32_t tileX, int32_t tileY) {
    if (!noise) noise = std::make_unique<RidgedNoise>(1);
    const EnvironmentData& env = GetWorld();
    ++generations_;

    GenerateWater(env.waterLevel);

    shape_ = BuildTerrainShape(env.NoiseLayers, *noise, resolution, tileX, tileY);
    if (shape_.resolution < 2) {
        Log::Line(object()->name + ": terrain grid needs at least 2 × 2 samples; nothing built");
        return;
    }
    TerrainBackdrop::Apply(shape_, TerrainLayout::RowSpacing);
    polygonCollider->SetPoints(shape_.groundPath, true);
    lineRenderer->SetPositions(shape_.linePoints);
    lineRenderer->SetColor(Scaled(
        Mean(env.HeightTextures.size() > 1 ? env.HeightTextures[1] : HeightTexture{}), 0.72f));

    const float depth = TerrainLayout::RowSpacing * static_cast<float>(resolution - 1);
    terrainCollider->SetSize({TerrainLayout::Width, TerrainLayout::Height, depth});
    terrainCollider->SetHeights(resolution, resolution, shape_.heights);
    terrainRenderer_->mesh =
        std::make_shared<Mesh>(BuildHeightFieldMesh(shape_, TerrainLayout::RowSpacing));
    terrainRenderer_->sharedMaterial = GroundMaterial(env);

    GenerateTextures();
    BuildFieldPieces();
    GenerateEdgeMesh(shape_.edgePoints);
    StartTask(PlaceTrees());
}

std::shared_ptr<Material> TerrainChunk::GroundMaterial(const EnvironmentData&) {
    if (!groundMaterial_) {
        groundMaterial_ = std::make_shared<Material>(Color::white(), "Terrain");
        groundMaterial_->background = true;
        // The cut face closes the field's front, so its underside and the far sides of hills
        // are never seen: skipping them halves what the field costs to draw.
        groundMaterial_->cullBack = true;
        groundMaterial_->mainTexture = GrainTexture();
        // The mesh's uvs run 0..1 over the chunk; the grain repeats about every 6 units.
        groundMaterial_->mainTextureScale = {80, 80};
    }
    return groundMaterial_;
}

void TerrainChunk::GenerateTextures() {
    if (!toolkit) return;
    const EnvironmentData& env = GetWorld();
    if (env.HeightTextures.size() < 4 || !terrainRenderer_ || !terrainRenderer_->mesh) return;
    // Each vertex carries the shares of textures 1..3 (texture 0 takes the rest); the drawing
    // blends the four textures by them pixel by pixel and shades the slopes by the sun.
    Mesh& m = *terrainRenderer_->mesh;
    const auto weights = toolkit->Weights(shape_, TerrainLayout::RowSpacing);
    m.colors.assign(m.vertices.size(), Color::white());
    for (size_t i = 0; i < m.colors.size() && i < weights.size(); ++i)
        m.colors[i] = {weights[i][1], weights[i][2], weights[i][3], 1.0f};
    m.MarkChanged();
    if (!groundMaterial_) return;
    for (int i = 0; i < 4; ++i)
        groundMaterial_->splatTextures[i] = LayerTexture(env.HeightTextures[i]);
    // The mesh's uvs run a texture width over the chunk; the ground repeats every 8 units.
    const float repeats = TerrainLayout::Width / 8.0f;
    groundMaterial_->splatScale = {repeats, repeats};
    groundMaterial_->splatSun = LowPolyMesh::SunDirection();
}

void TerrainChunk::BuildFieldPieces() {
    if (!terrainRenderer_ || !terrainRenderer_->mesh) return;
    std::vector<Mesh> pieces = BuildHeightFieldPieces(*terrainRenderer_->mesh, shape_.resolution,
                                                      TerrainLayout::RowSpacing);
    while (fieldPieces_.size() < pieces.size()) {
        Object* o = scene()->CreateObject("Height Field Piece", terrain.get());
        fieldPieces_.push_back(o->AddComponent<MeshRenderer>());
    }
    for (size_t i = 0; i < fieldPieces_.size(); ++i) {
        MeshRenderer* r = fieldPieces_[i].get();
        if (!r) continue;
        const bool used = i < pieces.size();
        r->object()->SetActive(used);
        r->mesh = used ? std::make_shared<Mesh>(std::move(pieces[i])) : nullptr;
        r->sharedMaterial = terrainRenderer_->sharedMaterial;
    }
}

void TerrainChunk::GenerateEdgeMesh(const std::vector<Vector3>& points) {
    auto mesh = std::make_shared<Mesh>(BuildEdgeMesh(points));
    edgeMeshFilter->mesh = mesh;
    const EnvironmentData& env = GetWorld();
    auto* renderer = edgeMeshFilter->object()->GetComponent<MeshRenderer>();
    if (!renderer) return;
    const HeightTexture rock = env.HeightTextures.empty() ? HeightTexture{} : env.HeightTextures[0];
    std::string key = rock.name + "/" + std::to_string(rock.seed) + "/" +
                      std::to_string(rock.colorA.r + 3 * rock.colorA.g + 7 * rock.colorB.b);
    if (!faceMaterial_ || key != faceTextureKey_) {
        faceMaterial_ = std::make_shared<Material>(Color{0.78f, 0.74f, 0.70f, 1.0f}, "Cut Face");
        faceMaterial_->background = true;
        faceMaterial_->mainTexture = LayerTexture(rock);
        faceTextureKey_ = key;
    }
    // The face's uvs span a tenth of a texture over its bounds; repeat it about every 8 units,
    // a whole number of times across the chunk so neighbouring faces meet without a seam.
    Vector3 size = mesh->bounds().size();
    const float repeats = std::round(TerrainLayout::Width / 8.0f);
    faceMaterial_->mainTextureScale = {
        repeats * 10.0f * std::max(size.x, 1.0f) / TerrainLayout::Width,
        std::max(size.y, 1.0f) * 10.0f / 8.0f};
    renderer->sharedMaterial = faceMaterial_;
}

Task TerrainChunk::PlaceTrees() {
    co_await EndOfFrame();
    for (Ref<Object>& o : loadedObjs)
        if (o) scene()->Destroy(o.get());
    loadedObjs.clear();

    const EnvironmentData& env = GetWorld();
    Physics3D& physics = Physics3D::Of(*scene());
    auto castDown = [&physics](Vector3 origin, float length) {
        std::vector<GroundHit> hits;
        for (const RaycastHit3D& h : physics.RaycastAll(origin, {0, -1, 0}, length))
            hits.push_back(
                {h.point, h.normal, h.collider && h.collider->object()->tag == "Terrain"});
        return hits;
    };
    const Vector3 origin = transform().position();
    // The graphics quality decides how many of each kind are tried.
    std::vector<TerrainPrefabDesignation> kinds = env.PrefabDesignations;
    const float share = std::clamp(sceneryShare, 0.0f, 4.0f);
    for (TerrainPrefabDesignation& d : kinds)
        d.Count = static_cast<int32_t>(std::lround(static_cast<float>(d.Count) * share));
    for (const SceneryPlacement& p :
         SceneryPlanner::Plan(kinds, origin, env.waterLevel, castDown)) {
        const std::string& name = kinds[p.designation].PrefabObject;
        const Template* t = SceneryTemplates::Find(name);
        if (!t) {
            static std::set<std::string> told;
            if (told.insert(name).second)
                Log::Line("No scenery template \"" + name + "\"; " + env.environmentName +
                          " places none of it");
            continue;
        }
        Object* o = scene()->Instantiate(*t, p.point, {}, object());
        o->transform.SetLocalScale({p.scale, p.scale, p.scale});
        o->transform.SetRotation(p.RotationFrom(o->transform.rotation()));
        loadedObjs.push_back(o);
    }
}

std::optional<float> TerrainChunk::GroundHeightAt(float worldX) const {
    if (shape_.resolution < 2) return std::nullopt;
    float local = worldX - transform().position().x;
    if (local < 0 || local > TerrainLayout::Width) return std::nullopt;
    return transform().position().y + shape_.GroundHeightAt(local);
}

}  // namespace bw
