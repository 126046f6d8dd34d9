#pragma once
#include <memory>
#include <string>

namespace bw {

/// An OpenGL 3.3 core context with no window, through EGL: Mesa's surfaceless platform first
/// (no display or GPU needed), else the default display with a tiny pbuffer. Current on this
/// thread while it lives; drawing goes into a framebuffer object of the renderer's own.
class OffscreenContext {
public:
    /// Null, with the reason in `error`, when no such context can be made.
    static std::unique_ptr<OffscreenContext> Create(std::string* error = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Makes the context current again (after another library switched contexts).
    bool MakeCurrent();
    /// Which way it was made: "EGL surfaceless" or "EGL pbuffer".
    const std::string& kind() const { return kind_; }

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string kind_;
};

}  // namespace bw
