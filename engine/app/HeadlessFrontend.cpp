#include "engine/app/HeadlessFrontend.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiHost.h"

namespace bw {

HeadlessFrontend::HeadlessFrontend(int width, int height) : width_(width), height_(height) {
    std::string why;
    context_ = OffscreenContext::Create(&why);
    if (context_) renderer_ = Renderer::CreateGl(true, &why);
    if (!renderer_) {
        context_.reset();
        renderer_ = Renderer::CreateNull();
        Log::Line("Headless drawing without OpenGL (" + why + "): screenshots are unavailable");
    }
    ui_ = std::make_unique<UiHost>();
    if (hasGl()) ui_->AttachOffscreen();
    Input::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

HeadlessFrontend::~HeadlessFrontend() {
    // GL objects go while their context is still current.
    if (context_) context_->MakeCurrent();
    ui_.reset();
    renderer_.reset();
    context_.reset();
}

bool HeadlessFrontend::hasGl() const { return !renderer_->isNull(); }

void HeadlessFrontend::Draw(Scene& scene) {
    lastScene_ = &scene;
    drawn_ = true;
    if (Camera* cam = Camera::Main(scene))
        renderer_->Render(scene, *cam, width_, height_);
    else
        renderer_->RenderClear(Color::black(), width_, height_);
    // The interface over the world, into the same offscreen picture.
    ui_->Frame(scene, {static_cast<float>(width_), static_cast<float>(height_)}, {1, 1},
               scene.time.unscaledDeltaTime);
}

bool HeadlessFrontend::SaveScreenshot(const std::string& path) {
    if (!hasGl()) {
        Log::Line("Screenshot needs OpenGL, which this machine does not offer: " + path);
        return false;
    }
    if (!drawn_ && lastScene_) Draw(*lastScene_);
    if (!drawn_) renderer_->RenderClear(Color::black(), width_, height_);
    Image img = renderer_->ReadPixels();
    if (Status s = Png::Save(path, img); !s) {
        Log::Line(s.error);
        return false;
    }
    return true;
}

std::unique_ptr<Frontend> MakeHeadlessFrontend(App& /*app*/) {
    return std::make_unique<HeadlessFrontend>();
}

}  // namespace bw
