/*
 * Takes the picture of a project after its file has been saved and keeps it small.
 * PreCaptureScreen prepares the folders, hides the interface and starts CaptureScreen, which waits
 * for the end of the frame, has TakePicture store the scaled image and then brings the interface
 * back. TakePicture and ResizeImageFile share ResizeTarget for the size and ScaleTexture for the
 * pixels; the first works from a fresh screenshot, the second from a file already on disk.
 */
#include "game/project/ProjectPictures.h"

#include <cstdint>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"

namespace bw {

ProjectPictures* ProjectPictures::instance = nullptr;

void ProjectPictures::Awake() {
    // A second picture taker removes its whole object and leaves the first one in place.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void ProjectPictures::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ProjectPictures::~ProjectPictures() {
    if (instance == this) instance = nullptr;
}

void ProjectPictures::PreCaptureScreen(const std::string& imgname) {
    if (auto* paths = ProjectPaths::instance) paths->CheckDirectories();
    if (auto* canvas = CanvasController::instance) canvas->ForceHide();
    StartTask(CaptureScreen(imgname));
}

// The name is taken by value because the task outlives the call that started it. Every failure
// inside is only logged, so the steps after the picture run in each case and the interface cannot
// stay hidden.
Task ProjectPictures::CaptureScreen(std::string imgname) {
    co_await EndOfFrame();
    auto* paths = ProjectPaths::instance;
    if (!paths)
        Log::Line("No folder to keep the picture in");
    else {
        std::string path = paths->GetShortImagePath(imgname);
        if (!takeScreenshot)
            Log::Line("No screen to take a picture of");
        else if (auto s = TakePicture(paths->shortImagePaths ? paths->persistentPath + path : path);
                 !s)
            Log::Line("Picture not taken: " + s.error);
    }
    if (auto* canvas = CanvasController::instance) canvas->UnForceHide();
    // The alert comes after the picture so that it is not in it. It speaks of the project file,
    // which SaveHelper wrote before asking for a picture, so it also appears when the picture
    // failed.
    if (auto* alert = AlertConfirm::instance)
        alert->Setup(AlertType::Acknowledge, "File Saved!", nullptr);
}

Status ProjectPictures::TakePicture(const std::string& path) {
    // The full screen goes to a temporary file only; the picture's own path is written once,
    // atomically, at its final size, so a crash at any moment leaves the old or the new one.
    std::string capture = path + ".capture.tmp";
    Status taken = takeScreenshot(capture);
    auto img = taken ? Png::Load(capture) : std::nullopt;
    // Deleted after decoding but before the checks below, so neither failure return leaves the
    // capture behind.
    Files::Delete(capture);
    if (!taken) return taken;
    if (!img || img->empty()) return Status::Fail("the screen gave no picture");
    auto [w, h] = ResizeTarget(img->width(), img->height());
    if (w == img->width() && h == img->height()) return Png::Save(path, *img);
    return Png::Save(path, ScaleTexture(*img, w, h));
}

Task ProjectPictures::ResizeImage(std::string path) {
    co_await EndOfFrame();
    ResizeImageFile(path);
}

// Fits the width first, then the height, and never enlarges. 1000 × 600 becomes 512 × 307. 600 ×
// 1200 first becomes 512 × 1024, then 256 × 512.
std::pair<int, int> ProjectPictures::ResizeTarget(int w, int h) {
    // Integer arithmetic gives the exact integer part of 512 / w × h (floats drift below it).
    int64_t tw = w, th = h;
    if (tw > 512) {
        th = 512 * th / tw;
        tw = 512;
    }
    if (th > 512) {
        // Starts from the original w and h, not the already rounded values, so rounding happens
        // once.
        tw = 512 * static_cast<int64_t>(w) / h;
        th = 512;
    }
    return {static_cast<int>(tw), static_cast<int>(th)};
}

bool ProjectPictures::ResizeImageFile(const std::string& path) {
    if (!Files::Exists(path)) return false;
    auto img = Png::Load(path);
    if (!img || img->empty()) return false;
    auto [w, h] = ResizeTarget(img->width(), img->height());
    // A picture that already fits counts as success and its file is not rewritten.
    if (w == img->width() && h == img->height()) return true;
    if (auto s = Png::Save(path, ScaleTexture(*img, w, h)); !s) {
        Log::Line("Picture not resized: " + s.error);
        return false;
    }
    return true;
}

Image ProjectPictures::ScaleTexture(const Image& source, int targetWidth, int targetHeight) {
    Image out(targetWidth, targetHeight);
    if (targetWidth <= 0 || targetHeight <= 0) return out;
    // Multiplied in 64 bits so that a large target cannot overflow int.
    int64_t count = static_cast<int64_t>(targetWidth) * targetHeight;
    for (int64_t i = 0; i < count; ++i) {
        // Row by row from one running index: at width 512, i = 1000 is x = 488, y = 1.
        int x = static_cast<int>(i % targetWidth), y = static_cast<int>(i / targetWidth);
        out.SetPixel(x, y,
                     source.GetPixelBilinear(static_cast<float>(x) / targetWidth,
                                             static_cast<float>(y) / targetHeight));
    }
    return out;
}

}  // namespace bw
