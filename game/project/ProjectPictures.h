#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/platform/Result.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace bw {

/// The picture of a saved project: the screen taken with the interface hidden, then scaled down.
/// One per scene, on the world object.
class ProjectPictures : public Component {
public:
    /// The live picture taker, or null.
    static ProjectPictures* instance;

    /// Takes a screenshot of the screen into a file (a temporary one, read back at once).
    std::function<Status(const std::string&)> takeScreenshot;
    /// The screen scaled to at most 512 px on its longer side, written to `path` in one
    /// atomic write.
    Status TakePicture(const std::string& path);

    /// Hides the interface and takes the picture of project `imgname` at the end of the frame.
    void PreCaptureScreen(const std::string& imgname);
    Task CaptureScreen(std::string imgname);
    Task ResizeImage(std::string path);
    /// Rewrites a picture file at most 512 px on its longer side; false when unreadable.
    static bool ResizeImageFile(const std::string& path);
    /// The size `ResizeImage` scales a w × h picture to.
    static std::pair<int, int> ResizeTarget(int w, int h);
    /// A W × H picture whose pixel (x, y) is the bilinear sample of the source at (x/W, y/H).
    static Image ScaleTexture(const Image& source, int targetWidth, int targetHeight);

    void Awake() override;
    void OnDestroy() override;
    ~ProjectPictures() override;
};

}  // namespace bw
