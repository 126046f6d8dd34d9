#pragma once
#include <memory>
#include <string>

#include "engine/platform/Result.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class SlidingWindow;
class Texture;
struct RequestResult;

/// The share window of a local project: its picture and the way to publish it.
class ShareHelperUI : public Component {
public:
    static ShareHelperUI* instance;
    Ref<SlidingWindow> ourSlidingWindow;
    std::shared_ptr<Texture> previewImage;
    std::string file, imgfile;
    std::shared_ptr<Texture> sprite;

    void Setup(const std::string& file, const std::string& imgfile,
               std::shared_ptr<Texture> sprite);
    /// Opens the publish window with the same project.
    void PublishStart();
    /// Writes the service's id into the local project file (decoded, changed, written whole).
    Status SetGlobalID(int id);
    /// The same for any project file.
    static Status WriteGlobalID(const std::string& file, int id);
    void Close();
    bool shown() const;

    ShareHelperUI();
    void Awake() override;
    void OnDestroy() override;
    ~ShareHelperUI() override;
};

/// The publish window: title and description of a local project, then the upload.
class UploadHelperUI : public Component {
public:
    static UploadHelperUI* instance;
    Ref<SlidingWindow> ourSlidingWindow;
    std::shared_ptr<Texture> previewImage;
    std::string titleInput, descriptionInput;
    std::string file, imgfile;
    std::shared_ptr<Texture> sprite;
    /// An upload is on its way (of `uploadedFile`, whose id the reply is written into).
    bool uploading = false;
    std::string uploadedFile;

    void Setup(const std::string& file, const std::string& imgfile,
               std::shared_ptr<Texture> sprite);
    void DoPublishAttempt();
    void CreatePostComplete(const RequestResult& r);
    void Close();
    bool shown() const;

    UploadHelperUI();
    void Awake() override;
    void OnDestroy() override;
    ~UploadHelperUI() override;
};

}  // namespace bw
