/*
 * Makes a desktop OpenGL context through EGL without a window. Create tries the surfaceless
 * platform and, when a step fails, falls through to the default display with a pbuffer; only this
 * second route fills in the error. Handles are stored in the object only once the context is
 * current, so a failed attempt cleans up its own and leaves the object empty. The destructor then
 * has nothing to release.
 */
#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>

#include <cstring>

namespace bw {

namespace {

// Matches whole names in a space-separated list. Looking for "EGL_KHR_foo" in "EGL_KHR_foo_bar",
// strstr finds it, but the next character is '_', so the search moves on. A null list holds no
// names.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// The bound client API must already be desktop OpenGL, since eglCreateContext makes a context for
// whichever API is bound on this thread.
EGLContext MakeContext(EGLDisplay d, EGLConfig cfg) {
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
    return eglCreateContext(d, cfg, EGL_NO_CONTEXT, attrs);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    // Client extensions are queried without a display. An EGL that cannot answer this returns
    // null, which HasExtension treats as not supported.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);

    // Surfaceless: needs neither a display server nor a window system.
    if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless") &&
        HasExtension(clientExt, "EGL_EXT_platform_base")) {
        EGLDisplay d =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            const char* ext = eglQueryString(d, EGL_EXTENSIONS);
            // EGL starts each thread on OpenGL ES, so desktop OpenGL has to be bound before the
            // context is created.
            if (HasExtension(ext, "EGL_KHR_surfaceless_context") && eglBindAPI(EGL_OPENGL_API)) {
                EGLConfig cfg = nullptr;
                EGLint n = 0;
                const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
                bool noConfig = HasExtension(ext, "EGL_KHR_no_config_context");
                if (!noConfig) eglChooseConfig(d, want, &cfg, 1, &n);
                // With no config extension and no matching config, n is still 0 and the pbuffer
                // route gets its turn.
                if (noConfig || n > 0) {
                    EGLContext ctx = MakeContext(d, noConfig ? EGL_NO_CONFIG_KHR : cfg);
                    if (ctx != EGL_NO_CONTEXT &&
                        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
                        c->display_ = d;
                        c->context_ = ctx;
                        c->kind_ = "EGL surfaceless";
                        return c;
                    }
                    // Reached with a live context only when making it current failed; c does not
                    // own it yet, so it is destroyed here.
                    if (ctx != EGL_NO_CONTEXT) eglDestroyContext(d, ctx);
                }
            }
        }
    }

    // Otherwise the default display (X11 under Xvfb, or a GPU device) with a 1×1 pbuffer.
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) {
        if (error) *error = "no EGL display";
        return nullptr;
    }
    const EGLint want[] = {EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    // eglChooseConfig can succeed with no match, so the count is tested as well as the result.
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(d, want, &cfg, 1, &n) || n == 0) {
        if (error) *error = "no EGL configuration for desktop OpenGL";
        return nullptr;
    }
    const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    EGLSurface s = eglCreatePbufferSurface(d, cfg, pb);
    // A failed surface leaves ctx at EGL_NO_CONTEXT, so the next test covers a failed surface,
    // context or bind, and the branch undoes whichever were made.
    EGLContext ctx = s != EGL_NO_SURFACE ? MakeContext(d, cfg) : EGL_NO_CONTEXT;
    if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(d, s, s, ctx)) {
        if (ctx != EGL_NO_CONTEXT) eglDestroyContext(d, ctx);
        if (s != EGL_NO_SURFACE) eglDestroySurface(d, s);
        if (error) *error = "no OpenGL 3.3 core context through EGL";
        return nullptr;
    }
    c->display_ = d;
    c->context_ = ctx;
    c->surface_ = s;
    c->kind_ = "EGL pbuffer";
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    // Unbound first, because EGL puts off destroying a context or surface that is still current.
    // This affects the calling thread only, so destroy the object on the thread where it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    // The display stays initialised: EGL shares it process-wide, and other contexts may live on it.
}

bool OffscreenContext::MakeCurrent() {
    return display_ && eglMakeCurrent(display_, surface_ ? surface_ : EGL_NO_SURFACE,
                                      surface_ ? surface_ : EGL_NO_SURFACE, context_);
}

}  // namespace bw
