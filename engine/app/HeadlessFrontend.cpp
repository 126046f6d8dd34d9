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
    pictureCurrent_ = false;
    // What the picture would need is worked out (camera size for pointer rays, the interface's
    // layout for its rectangles and clicks); the pixels wait until someone asks for them.
    if (Camera* cam = Camera::Main(scene)) cam->SetPixelSize(width_, height_);
    ui_->Frame(scene, {static_cast<float>(width_), static_cast<float>(height_)}, {1, 1},
               scene.time.unscaledDeltaTime, /*rasterise=*/false);
}

bool HeadlessFrontend::DrawPicture() {
    if (!hasGl()) return false;
    context_->MakeCurrent();
    Camera* cam = lastScene_ ? Camera::Main(*lastScene_) : nullptr;
    if (cam)
        renderer_->Render(*lastScene_, *cam, width_, height_);
    else
        renderer_->RenderClear(Color::black(), width_, height_);
    // The interface over the world, into the same offscreen picture.
    if (lastScene_) ui_->RasteriseLast();
    // Software GL queues work; waiting here keeps one frame in flight, not hundreds.
    renderer_->Finish();
    pictureCurrent_ = true;
    ++picturesDrawn_;
    return true;
}

bool HeadlessFrontend::SaveScreenshot(const std::string& path) {
    if (!hasGl()) {
        Log::Line("Screenshot needs OpenGL, which this machine does not offer: " + path);
        return false;
    }
    if (!pictureCurrent_) DrawPicture();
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
