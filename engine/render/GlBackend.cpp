/*
 * Draws a finished DrawList with OpenGL, into the window or into an offscreen framebuffer it owns.
 * Init needs a current context and makes the buffers, a white texture and two shader programs;
 * other programs are built when a batch first needs them. Draw uploads the frame's geometry once,
 * then picks a program for each batch, sets the material and draws its run of indices. TextureId
 * uploads textures when they are new or changed, and names of dead ones wait in a shared list
 * until the next Draw or the destructor. ReadPixels fetches what the last Draw produced.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace bw {

namespace {

// Both shaders are compiled once per combination of the features a batch uses (see `Feature`):
// a software rasteriser runs every branch of a shader for every pixel, whatever a uniform says,
// so a plain surface must not pay for the ground painting, point lights or fog.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uWarp;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    vec3 p = aPos;
#ifdef WARP
    if (p.z > uWarp.x) {
        // The backdrop recedes toward the eye line: uWarp = (plane z, depth, centre x, centre y).
        float s = uWarp.y / (uWarp.y + (p.z - uWarp.x));
        p.xy = uWarp.zw + (p.xy - uWarp.zw) * s;
    }
#endif
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The colour is built in a fixed order: base, detail, light, emission, fog. Emission is added
// after the light so that it shows in the dark, and fog comes last so that it covers everything. A
// point light fades with the square of the remaining range: halfway out it adds 0.5 * 0.5, a
// quarter of its colour. Its distance is taken in x and y only, so depth does not dim it. Fog
// grows linearly: with a range of 0 to 300, a surface 150 units away is half fog.
const char* kFragmentShader = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform vec4 uMainST;
uniform sampler2D uDetailTex;
uniform vec2 uDetailOffset;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightPos[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
uniform sampler2D uSplat0;
uniform sampler2D uSplat1;
uniform sampler2D uSplat2;
uniform sampler2D uSplat3;
uniform vec2 uSplatScale;
uniform vec3 uSplatSun;
out vec4 fragColor;
void main() {
    vec4 c;
#ifdef SPLAT
    {
        // Shares of the four ground textures from the vertex colour; texture 0 takes the rest.
        vec3 s = clamp(vColor.rgb, 0.0, 1.0);
        float s0 = max(1.0 - s.r - s.g - s.b, 0.0);
        vec2 t = vUv * uSplatScale;
        vec3 g = texture(uSplat0, t).rgb * s0 + texture(uSplat1, t).rgb * s.r +
                 texture(uSplat2, t).rgb * s.g + texture(uSplat3, t).rgb * s.b;
        // The slope of the surface itself, from how its position changes across the pixel.
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (n.y < 0.0) n = -n;
        float sun = 0.55 + 0.45 * max(dot(n, uSplatSun), 0.0);
        c = vec4(g * uColor.rgb * sun, uColor.a);
    }
#else
    c = vColor * uColor * texture(uMainTex, vUv * uMainST.xy + uMainST.zw);
#endif
#ifdef DETAIL
    c.rgb *= texture(uDetailTex, vUv + uDetailOffset).rgb;
#endif
#ifdef LIT
    vec3 light = uAmbient;
#ifdef LIGHTS
    for (int i = 0; i < uLightCount; ++i) {
        float f = clamp(1.0 - distance(vWorld.xy, uLightPos[i].xy) / uLightRange[i], 0.0, 1.0);
        light += uLightColor[i] * f * f;
    }
#endif
    c.rgb *= light;
#endif
    c.rgb += uEmission;
#ifdef FOG
    float f = clamp((distance(vWorld, uCamPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
#endif
    fragColor = c;
}
)";

// Compiles one shader from two strings, the head with the version and feature defines, then the
// shared body. The version line has to lead, since GLSL allows only blanks and comments before it.
// On failure the shader object is already deleted, the result is 0 and the log goes to error
// unless that is null. On success the caller must delete the shader.
unsigned Compile(GLenum kind, const std::string& defines, const char* body, std::string* error) {
    GLuint s = glCreateShader(kind);
    const std::string head = "#version 330 core\n" + defines;
    const char* parts[2] = {head.c_str(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The GPU copy of a texture. Its name goes to the backend's graveyard when the texture dies, so
// deletion happens while our context is current.
struct GlTexture : Texture::GpuState {
    GLuint id = 0;
    // The image version last uploaded; TextureId compares it with the texture's own to decide
    // whether to send the pixels again.
    unsigned version = 0;
    // Weak, so textures do not keep the list alive; once the backend is gone, lock gives null and
    // the name is not recorded.
    std::weak_ptr<std::vector<unsigned>> graveyard;
    ~GlTexture() override {
        if (auto g = graveyard.lock()) g->push_back(id);
    }
};

}  // namespace

// Builds the program for one set of features, a bit mask that is also its index in programs_. A
// set already built or already failed returns at once, so a shader that does not compile is not
// tried again at every batch. The error text is written only by the attempt that fails.
bool GlBackend::BuildProgram(unsigned features, std::string* error) {
    Program& p = programs_[features];
    if (p.id) return true;
    if (p.failed) return false;
    // Set before the work so that each early return below leaves the mark standing; only reaching
    // the end clears it.
    p.failed = true;
    static const char* const kNames[kFeatureCount] = {"SPLAT",  "DETAIL", "LIT",
                                                      "LIGHTS", "FOG",    "WARP"};
    std::string defines;
    // Bit i switches on kNames[i], so the names must stand in the order of the feature bits: mask
    // 5, binary 101, defines SPLAT and LIT.
    for (int i = 0; i < kFeatureCount; ++i)
        if (features & (1u << i)) defines += std::string("#define ") + kNames[i] + "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, defines, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // A shader that is still attached is only marked here and goes away with the program, so
    // failure and success need no separate clean-up.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        if (error) *error = std::string("shaders do not link: ") + log;
        glDeleteProgram(id);
        return false;
    }
    // A uniform that a variant does not use gets location -1, which the glUniform calls ignore.
    // That lets the callers set values such as the fog colour without asking whether this variant
    // has fog.
    auto loc = [id](const char* n) { return glGetUniformLocation(id, n); };
    p.u = {loc("uViewProj"),
           loc("uColor"),
           loc("uEmission"),
           loc("uMainTex"),
           loc("uMainST"),
           loc("uDetailTex"),
           loc("uDetailOffset"),
           loc("uAmbient"),
           loc("uLightCount"),
           loc("uLightPos"),
           loc("uLightColor"),
           loc("uLightRange"),
           loc("uFogColor"),
           loc("uFogRange"),
           loc("uCamPos"),
           loc("uWarp"),
           loc("uSplatScale"),
           loc("uSplatSun"),
           {loc("uSplat0"), loc("uSplat1"), loc("uSplat2"), loc("uSplat3")}};
    // Texture units never change: main 0, detail 1, ground textures 2..5.
    glUseProgram(id);
    // Sampler values are kept in the program, so setting them once is enough; afterwards only the
    // textures bound to the units change.
    glUniform1i(p.u.mainTex, 0);
    glUniform1i(p.u.detailTex, 1);
    for (int i = 0; i < 4; ++i) glUniform1i(p.u.splatTex[i], 2 + i);
    glUseProgram(0);
    p.id = id;
    p.failed = false;
    return true;
}

// Makes the program for a feature set current and returns it, or null if it cannot be built.
// Uniforms belong to a program, so each one needs its own copy of the frame's values; comparing
// its frame number with frame_, which Draw raises before the batches, sends them once per frame
// however often batches switch programs.
GlBackend::Program* GlBackend::UseProgram(unsigned features, const FrameParams& f) {
    if (!BuildProgram(features, nullptr)) return nullptr;
    Program& p = programs_[features];
    glUseProgram(p.id);
    if (p.frame == frame_) return &p;
    p.frame = frame_;
    // What the whole frame shares, given to each program the first time the frame uses it.
    glUniformMatrix4fv(p.u.viewProj, 1, GL_FALSE, f.viewProjection.m.data());
    glUniform3f(p.u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    // The shader's arrays hold 8 lights; those further down the list are left out.
    const int nLights = static_cast<int>(std::min<size_t>(f.lights.size(), 8));
    float pos[24] = {}, col[24] = {}, range[8] = {};
    for (int i = 0; i < nLights; ++i) {
        const LightData& l = f.lights[i];
        pos[i * 3] = l.position.x, pos[i * 3 + 1] = l.position.y, pos[i * 3 + 2] = l.position.z;
        col[i * 3] = l.color.r, col[i * 3 + 1] = l.color.g, col[i * 3 + 2] = l.color.b;
        // The shader divides by the range, so a light of range 0 gets a tiny one instead.
        range[i] = std::max(l.range, 1e-4f);
    }
    glUniform1i(p.u.lightCount, nLights);
    glUniform3fv(p.u.lightPos, 8, pos);
    glUniform3fv(p.u.lightColor, 8, col);
    glUniform1fv(p.u.lightRange, 8, range);
    glUniform3f(p.u.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform2f(p.u.fogRange, f.fogStart, f.fogEnd);
    glUniform3f(p.u.camPos, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    glUniform4f(p.u.warp, f.warpPlaneZ, f.warpDepth, f.warpCenter.x, f.warpCenter.y);
    return &p;
}

// Returns null when Init fails. The destructor then frees whatever had been made, as it checks
// each name before deleting it.
std::unique_ptr<GlBackend> GlBackend::Create(bool offscreen, std::string* error) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->Init(offscreen, error)) return nullptr;
    return b;
}

bool GlBackend::Init(bool offscreen, std::string* error) {
    offscreen_ = offscreen;
    // Without a current context this query gives null, so it has to come before the calls that
    // need one.
    if (!glGetString(GL_VERSION)) {
        if (error) *error = "no current OpenGL context";
        return false;
    }
    // The version is counted as ten times the major number plus the minor, so 3.3 reads as 33.
    if (epoxy_gl_version() < 33) {
        if (error)
            *error = std::string("OpenGL 3.3 needed, have ") +
                     reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return false;
    }
    // Every feature at once: if that compiles, so does each subset.
    if (!BuildProgram(kFeatureCount == 0 ? 0 : (1u << kFeatureCount) - 1, error)) return false;
    // The bare program compiles the textured branch that SPLAT replaces, so both ways of making
    // the base colour have been tried before Init succeeds.
    if (!BuildProgram(0, error)) return false;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array remembers the attribute layout and the index buffer, and binding it in Draw
    // brings both back. It does not remember the GL_ARRAY_BUFFER binding, which is why Draw binds
    // vbo_ again before uploading.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised: bytes 0..255 reach the shader as 0..1, undoing ColorByte.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    // One white pixel leaves a colour unchanged when multiplied, so surfaces without a texture can
    // use the same shader as textured ones.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only one level uploaded, the texture
    // would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL holds an error until it is read, so one check here covers the set-up calls above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(e) + " during set-up";
        return false;
    }
    return true;
}

// The context must be current, as GL objects are deleted here. Names left by textures that died
// since the last Draw are released first, while their list still exists.
GlBackend::~GlBackend() {
    ReleaseDead();
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    // Textures that outlive us must not hand their names to a dead backend.
    graveyard_.reset();
}

void GlBackend::ReleaseDead() {
    if (!graveyard_ || graveyard_->empty()) return;
    glDeleteTextures(static_cast<GLsizei>(graveyard_->size()), graveyard_->data());
    graveyard_->clear();
}

// Binds the framebuffer the next drawing goes to. In offscreen mode the objects are made on first
// use, and their storage is allocated again only when the size differs from the last one.
void GlBackend::EnsureTarget(int w, int h) {
    if (!offscreen_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (w == targetW_ && h == targetH_) return;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    targetW_ = w;
    targetH_ = h;
}

// Gives the GL name to use for a texture, creating and uploading it as needed; null or an empty
// image gives the white pixel. A real texture is left bound to the active unit, so callers must
// select the intended unit before calling, or the binding of another unit is replaced.
unsigned GlBackend::TextureId(Texture* t) {
    if (!t || t->image().empty()) return white_;
    // Null both when there is no GPU state yet and when it is of another type; in either case a
    // new GlTexture takes its place.
    auto* g = dynamic_cast<GlTexture*>(t->gpu.get());
    if (!g) {
        auto fresh = std::make_unique<GlTexture>();
        fresh->graveyard = graveyard_;
        glGenTextures(1, &fresh->id);
        g = fresh.get();
        t->gpu = std::move(fresh);
    }
    glBindTexture(GL_TEXTURE_2D, g->id);
    if (g->version != t->version()) {
        const Image& img = t->image();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, img.pixels().data());
        g->version = t->version();
    }
    // Wrap and filter are set at each call, outside the version check, so changing them needs no
    // new upload of pixels.
    GLint wrap = t->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return g->id;
}

// Draws the batches in the order given and sorts nothing, so the list must have been through
// DrawList::Finish, which puts the backdrop first and transparent surfaces back to front. An empty
// list still clears the target.
void GlBackend::Draw(const FrameParams& f, const DrawList& list) {
    ReleaseDead();
    EnsureTarget(f.width, f.height);
    lastW_ = f.width;
    lastH_ = f.height;
    glViewport(0, 0, f.width, f.height);
    // Clearing obeys the scissor box and the write masks, so whatever other code left there is
    // reset before glClear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, f.clearColor.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.batches.empty()) return;

    glEnable(GL_DEPTH_TEST);
    // Of two surfaces at exactly the same depth, the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: a surface of alpha 0.5
    // over alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the whole store, so the driver can hand out new memory while an earlier frame is
    // still being read from the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    ++frame_;
    const bool anyLights = !f.lights.empty();
    // True while backdrop batches are being drawn. They lead the list, so this turns false once,
    // at the first batch of the world.
    bool backdrop = !list.batches.empty() && list.batches.front().background;
    const Material* current = nullptr;
    const Program* currentProgram = nullptr;
    for (const DrawBatch& b : list.batches) {
        if (backdrop && !b.background) {
            // The world stands in front of the backdrop whatever their depths. The clear obeys
            // the depth write mask, which the backdrop's transparent surfaces turned off.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            backdrop = false;
        }
        static const Material kWhite;
        const Material& m = b.material ? *b.material : kWhite;
        const bool splat = m.hasSplat();
        const bool detail = m.detailTexture && !m.detailTexture->image().empty();
        // Point lights count only for lit materials, as the shader reads them inside its LIT
        // block. The warp is limited to the backdrop, so the world keeps its flat position.
        unsigned features = (splat ? kSplat : 0u) | (detail ? kDetail : 0u) | (m.lit ? kLit : 0u) |
                            (m.lit && anyLights ? kLights : 0u) | (f.fog ? kFog : 0u) |
                            (backdrop && f.warpDepth > 0 ? kWarp : 0u);
        const Program* p = UseProgram(features, f);
        // A variant that cannot be built costs its own batches, not the rest of the frame.
        if (!p) continue;
        // State is sent again on a change of program too, because material uniforms belong to the
        // program. currentProgram starts as null, so the first batch passes even if its material
        // is null, as current is then.
        if (p != currentProgram || b.material != current) {
            glUniform4f(p->u.color, m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform3f(p->u.emission, m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
            glUniform4f(p->u.mainST, m.mainTextureScale.x, m.mainTextureScale.y,
                        m.mainTextureOffset.x, m.mainTextureOffset.y);
            glUniform2f(p->u.detailOffset, m.detailTextureOffset.x, m.detailTextureOffset.y);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, detail ? TextureId(m.detailTexture.get()) : white_);
            if (splat) {
                glUniform2f(p->u.splatScale, m.splatScale.x, m.splatScale.y);
                // The shader takes the dot product with a unit normal as the cosine of the angle,
                // which holds only if this vector has length 1.
                Vector3 sun = m.splatSun.normalized();
                glUniform3f(p->u.splatSun, sun.x, sun.y, sun.z);
                for (int i = 0; i < 4; ++i) {
                    glActiveTexture(GL_TEXTURE2 + i);
                    glBindTexture(GL_TEXTURE_2D, TextureId(m.splatTextures[i].get()));
                }
            }
            // Unit 0 comes last and stays active, so the unbinding after the loop acts on it.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureId(m.mainTexture.get()));
            current = b.material;
            currentProgram = p;
        }
        // Transparent surfaces are still hidden by nearer opaque ones, but leave no depth of their
        // own that could hide what is drawn after them.
        glDepthMask(b.transparent ? GL_FALSE : GL_TRUE);
        if (m.cullBack) {
            // Surfaces face the camera when they wind clockwise on the screen.
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // With an index buffer bound, the last argument is a byte offset into it: firstIndex 6
        // starts at byte 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
}

// Blocks until GL has carried out everything issued so far, not merely accepted it.
void GlBackend::Finish() { glFinish(); }

// Reads back the last drawn frame, or gives an empty image if nothing was drawn yet. Rows arrive
// bottom first, since GL counts from the lower-left corner.
Image GlBackend::ReadPixels() {
    if (lastW_ <= 0 || lastH_ <= 0) return {};
    Image img(lastW_, lastH_);
    if (offscreen_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The back buffer is undefined after a buffer swap, so a windowed frame has to be read
        // before it is shown.
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, lastW_, lastH_, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    return img;
}

}  // namespace bw
