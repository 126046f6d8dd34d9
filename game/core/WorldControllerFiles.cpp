/*
 * Turns project names and download numbers into file paths, creates the folders behind them, and
 * takes and shrinks a project's picture. Paths are plain concatenation, so persistentPath and the
 * folder names must carry their own trailing slash. A picture runs from PreCaptureScreen through
 * CaptureScreen and ResizeImage to ResizeImageFile, with a wait for the end of the frame before
 * the capture and another before the resize.
 */
#include <cstdint>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "game/core/WorldController.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"

namespace bw {

// Searching from the start after each erase also removes an ending that the erase itself formed:
// "a.k.kvbvb" becomes "a.kvb", then "a". "My car.kvb" gives "My_car", so callers can append the
// ending without doubling it.
std::string WorldController::CleanName(const std::string& name) {
    std::string out = name;
    for (size_t at; (at = out.find(".kvb")) != std::string::npos;) out.erase(at, 4);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

void WorldController::CheckForDir(const std::string& name) {
    std::string path = persistentPath + name;
    if (Files::IsDirectory(path)) return;
    if (auto s = Files::CreateDirectory(path); !s) Log::Line("Cannot create " + path + ": " + s.error);
}

void WorldController::CheckDirectories() {
    if (!Files::IsDirectory(persistentPath)) Files::CreateDirectory(persistentPath);
    CheckForDir(saves_folder_name);
    CheckForDir(saves_folder_name + "screen_shots/");
    CheckForDir(downloads_folder_name);
    CheckForDir(downloads_folder_name + "screen_shots/");
}

std::string WorldController::GetSavesPath() const { return persistentPath + saves_folder_name; }

std::string WorldController::GetFilePath(const std::string& name) const {
    return persistentPath + saves_folder_name + CleanName(name) + ".kvb";
}

std::string WorldController::GetImagePath(const std::string& name) const {
    return persistentPath + saves_folder_name + "screen_shots/" + CleanName(name) + ".png";
}

std::string WorldController::GetShortImagePath(const std::string& name) const {
    std::string full = GetImagePath(name);
    // The short form drops persistentPath from the front; CaptureScreen puts it back for the
    // resize.
    return shortImagePaths ? full.substr(persistentPath.size()) : full;
}

std::string WorldController::GetImage(const std::string& name) const { return "file://" + GetImagePath(name); }

std::string WorldController::GetBuiltInPath(const std::string& name) const {
    return builtInDataPath + "/Examples/Files/" + CleanName(name) + ".kvb";
}

std::string WorldController::GetDownloadedFilePath(int d) const {
    return persistentPath + downloads_folder_name + std::to_string(d) + ".kvb";
}

std::string WorldController::GetDownloadedImagePath(int d) const {
    return persistentPath + downloads_folder_name + "/screen_shots/" + std::to_string(d) + ".png";
}

void WorldController::PreCaptureScreen(const std::string& imgname) {
    CheckDirectories();
    if (auto* canvas = CanvasController::instance) canvas->ForceHide();
    StartTask(CaptureScreen(imgname));
}

// The name is taken by value because the coroutine may outlive the caller's string once it
// suspends. The canvas hidden by PreCaptureScreen is released even when no picture was taken, or
// it would stay hidden.
Task WorldController::CaptureScreen(std::string imgname) {
    co_await EndOfFrame();
    std::string path = GetShortImagePath(imgname);
    if (!takeScreenshot) Log::Line("No screen to take a picture of");
    else if (auto s = takeScreenshot(path); !s) Log::Line("Picture not taken: " + s.error);
    StartTask(ResizeImage(shortImagePaths ? persistentPath + path : path));
    if (auto* canvas = CanvasController::instance) canvas->UnForceHide();
    if (auto* alert = AlertConfirm::instance) alert->Setup(AlertType::Acknowledge, "File Saved!", nullptr);
}

Task WorldController::ResizeImage(std::string path) {
    co_await EndOfFrame();
    ResizeImageFile(path);
}

// Fits a picture within 512 × 512 and never enlarges it. For 1080 × 1920 the first step gives 512
// × 910, still too high, so the width is worked out again from the original sides: 512 × 1080 /
// 1920 = 288. The result, 288 × 512, does not build on the rounded 910.
std::pair<int, int> WorldController::ResizeTarget(int w, int h) {
    // Integer arithmetic gives the exact integer part of 512 / w × h (floats drift below it).
    int64_t tw = w, th = h;
    if (tw > 512) {
        th = 512 * th / tw;
        tw = 512;
    }
    if (th > 512) {
        tw = 512 * static_cast<int64_t>(w) / h;
        th = 512;
    }
    return {static_cast<int>(tw), static_cast<int>(th)};
}

// Overwrites the picture in place. One that already fits counts as success and is not written
// again.
bool WorldController::ResizeImageFile(const std::string& path) {
    if (!Files::Exists(path)) return false;
    auto img = Png::Load(path);
    if (!img || img->empty()) return false;
    auto [w, h] = ResizeTarget(img->width(), img->height());
    if (w == img->width() && h == img->height()) return true;
    if (auto s = Png::Save(path, ScaleTexture(*img, w, h)); !s) {
        Log::Line("Picture not resized: " + s.error);
        return false;
    }
    return true;
}

Image WorldController::ScaleTexture(const Image& source, int targetWidth, int targetHeight) {
    Image out(targetWidth, targetHeight);
    if (targetWidth <= 0 || targetHeight <= 0) return out;
    int64_t count = static_cast<int64_t>(targetWidth) * targetHeight;
    for (int64_t i = 0; i < count; ++i) {
        int x = static_cast<int>(i % targetWidth), y = static_cast<int>(i / targetWidth);
        // Dividing by the target size gives coordinates from 0 up to but not including 1: four
        // columns sample at 0, 0.25, 0.5 and 0.75.
        out.SetPixel(x, y, source.GetPixelBilinear(static_cast<float>(x) / targetWidth,
                                                   static_cast<float>(y) / targetHeight));
    }
    return out;
}

}  // namespace bw
