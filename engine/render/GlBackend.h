#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace bw {

class Texture;

/// OpenGL 3.3 core drawing through libepoxy. Needs a current context for its whole life. Draws
/// into the current default framebuffer, or, when offscreen, into a framebuffer of its own that
/// follows the frame size.
class GlBackend : public RenderBackend {
public:
    /// Null (with the reason in `error`) when the context is missing, too old or the shaders fail.
    static std::unique_ptr<GlBackend> Create(bool offscreen, std::string* error = nullptr);
    ~GlBackend() override;

    const char* name() const override { return "gl"; }
    void Draw(const FrameParams& frame, const DrawList& list) override;
    Image ReadPixels() override;
    void Finish() override;

private:
    GlBackend() = default;
    bool Init(bool offscreen, std::string* error);
    void EnsureTarget(int w, int h);
    unsigned TextureId(Texture* t);
    void ReleaseDead();

    bool offscreen_ = false;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0, lastW_ = 0, lastH_ = 0;
    // Texture names whose owners died; deleted at the next frame while the context is current.
    std::shared_ptr<std::vector<unsigned>> graveyard_ = std::make_shared<std::vector<unsigned>>();
    // What a batch's shaders do beyond a textured, coloured surface; each combination is its
    // own program, built the first time a frame needs it.
    enum Feature : unsigned {
        kSplat = 1,   ///< ground painting from four textures
        kDetail = 2,  ///< a second map multiplied in
        kLit = 4,     ///< ambient light
        kLights = 8,  ///< point lights too
        kFog = 16,
        kWarp = 32,  ///< the backdrop recedes
    };
    static constexpr int kFeatureCount = 6;
    struct Uniforms {
        int viewProj, color, emission, mainTex, mainST, detailTex, detailOffset, ambient,
            lightCount, lightPos, lightColor, lightRange, fogColor, fogRange, camPos, warp,
            splatScale, splatSun;
        int splatTex[4];
    };
    struct Program {
        unsigned id = 0;
        bool failed = false;
        Uniforms u{};
        unsigned frame = 0;  ///< the frame whose shared values it last took
    };
    bool BuildProgram(unsigned features, std::string* error);
    Program* UseProgram(unsigned features, const FrameParams& f);
    std::array<Program, 1u << kFeatureCount> programs_{};
    unsigned frame_ = 0;
};

}  // namespace bw
