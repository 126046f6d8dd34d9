#include "engine/ui/ImageCache.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include "engine/render/Texture.h"

namespace bw {

namespace {

void Free(unsigned id) {
    GLuint name = id;
    if (name) glDeleteTextures(1, &name);
}

}  // namespace

ImageCache::~ImageCache() { Clear(); }

ImageCache& ImageCache::Shared() {
    // Never destroyed: at exit the GL context may already be gone, and its names with it.
    static ImageCache* cache = new ImageCache;
    return *cache;
}

bool ImageCache::CanUpload() {
    return ImGui::GetCurrentContext() && ImGui::GetIO().BackendRendererName;
}

unsigned ImageCache::Id(const std::shared_ptr<Texture>& t) {
    if (!t || t->image().empty() || !CanUpload()) return 0;
    auto it = uploaded_.find(t.get());
    if (it != uploaded_.end() && it->second.texture.lock() != t) {
        // A new picture at the address of a freed one.
        Free(it->second.id);
        uploaded_.erase(it);
        it = uploaded_.end();
    }
    if (it != uploaded_.end() && it->second.version == t->version()) return it->second.id;
    if (it == uploaded_.end()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        it = uploaded_.emplace(t.get(), Uploaded{t, id, 0}).first;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->image().pixels().data());
    it->second.version = t->version();
    return it->second.id;
}

void ImageCache::ReleaseUnused() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (!it->second.texture.expired()) {
            ++it;
            continue;
        }
        if (CanUpload()) Free(it->second.id);
        it = uploaded_.erase(it);
    }
}

void ImageCache::Clear() {
    // Without the GL backend (or once it is gone) the names went with the context.
    if (CanUpload())
        for (auto& [t, u] : uploaded_) Free(u.id);
    uploaded_.clear();
}

}  // namespace bw
