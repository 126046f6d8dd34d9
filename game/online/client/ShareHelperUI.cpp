/*
 * Publishes a local project to the community service and writes the id it answers with back into
 * the project file. The share window hands its file, picture path and texture to the publish
 * window through Setup; DoPublishAttempt then starts the upload, and CreatePostComplete deals with
 * the outcome once the request ends. The windows find each other through static instance pointers
 * that can be null, so each use is checked. Setup has to come before publishing, because the
 * upload and the id write rely on the paths it stores.
 */
#include "game/online/client/ShareHelperUI.h"

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/online/client/ServerHandler.h"
#include "game/project/LoadHelper.h"
#include "game/project/ProjectFile.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

ShareHelperUI* ShareHelperUI::instance = nullptr;
UploadHelperUI* UploadHelperUI::instance = nullptr;

namespace {
// The publish, load and share windows all step aside and the main controls come back.
void CloseAllWindows() {
    if (auto* u = UploadHelperUI::instance; u && u->ourSlidingWindow)
        u->ourSlidingWindow->SlideOut();
    if (auto* l = LoadHelper::instance) l->Close();
    if (auto* s = ShareHelperUI::instance; s && s->ourSlidingWindow)
        s->ourSlidingWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
}
}  // namespace

ShareHelperUI::ShareHelperUI() {
    // The first instance built claims the pointer at once, so it can be found even before its
    // Awake has run.
    if (!instance) instance = this;
}

ShareHelperUI::~ShareHelperUI() {
    if (instance == this) instance = nullptr;
}

void ShareHelperUI::Awake() {
    // An instance that claimed the pointer in its constructor passes this test; a second one finds
    // another owner and destroys its own object.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourSlidingWindow) ourSlidingWindow = object()->GetComponent<SlidingWindow>();
}

void ShareHelperUI::OnDestroy() {
    // Only the owner clears the pointer, so the end of a duplicate leaves the first window
    // reachable.
    if (instance == this) instance = nullptr;
}

bool ShareHelperUI::shown() const { return ourSlidingWindow && ourSlidingWindow->shown(); }

void ShareHelperUI::Setup(const std::string& f, const std::string& img,
                          std::shared_ptr<Texture> s) {
    file = f;
    imgfile = img;
    // The argument is empty after the move, so the preview is copied from the member and both
    // share one texture.
    sprite = std::move(s);
    previewImage = sprite;
}

void ShareHelperUI::PublishStart() {
    if (auto* u = UploadHelperUI::instance) {
        u->Setup(file, imgfile, sprite);
        if (u->ourSlidingWindow) u->ourSlidingWindow->SlideIn();
    }
}

void ShareHelperUI::Close() {
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
}

Status ShareHelperUI::SetGlobalID(int id) { return WriteGlobalID(file, id); }

// Decodes the whole project, changes the id in memory and encodes it again. A failed read or
// encode returns its error before the file is touched.
Status ShareHelperUI::WriteGlobalID(const std::string& file, int id) {
    auto world = ProjectFile::Read(file);
    if (!world) return Status::Fail(world.error);
    (*world)->GlobalProjectID = id;
    auto bytes = ProjectFile::Encode(**world);
    if (!bytes) return Status::Fail(bytes.error);
    // Written whole or not at all: the player's project is never left half written.
    return Files::WriteAtomic(file, bytes->data(), bytes->size());
}

UploadHelperUI::UploadHelperUI() {
    if (!instance) instance = this;
}

UploadHelperUI::~UploadHelperUI() {
    if (instance == this) instance = nullptr;
}

void UploadHelperUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourSlidingWindow) ourSlidingWindow = object()->GetComponent<SlidingWindow>();
}

void UploadHelperUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool UploadHelperUI::shown() const { return ourSlidingWindow && ourSlidingWindow->shown(); }

void UploadHelperUI::Setup(const std::string& f, const std::string& img,
                           std::shared_ptr<Texture> s) {
    file = f;
    imgfile = img;
    sprite = std::move(s);
    previewImage = sprite;
    // A title already present is kept; an empty one becomes the file name without folder and
    // extension, so "saves/car.xml" gives "car".
    if (titleInput.empty()) titleInput = std::filesystem::path(f).stem().string();
}

void UploadHelperUI::Close() {
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
}

void UploadHelperUI::DoPublishAttempt() {
    auto* s = ServerHandler::instance;
    if (!s || uploading) return;
    uploading = true;
    // Setup may select another project while the upload runs, so the path is remembered separately
    // and the id goes into the file that was sent.
    uploadedFile = file;
    s->PostCreateProject(titleInput, descriptionInput, {}, file, imgfile, true,
                         [](const RequestResult& r) {
                             // The window is looked up again when the reply comes, as it may have
                             // been destroyed meanwhile; a captured pointer would dangle.
                             if (instance) instance->CreatePostComplete(r);
                         });
    if (auto* a = AlertConfirm::instance)
        a->Setup(AlertType::Acknowledge, "Uploading Project!", {});
    CloseAllWindows();
}

void UploadHelperUI::CreatePostComplete(const RequestResult& r) {
    Log::Line("Post Complete");
    // Cleared before the outcome is examined, so a failed upload can be tried again.
    uploading = false;
    auto* s = ServerHandler::instance;
    // A reply without a project, or with an id of 0 or less, counts as a failure even when the
    // request itself went through.
    if (!r.ok() || !r.reply.KVBuilderProject || r.reply.KVBuilderProject->id <= 0) {
        // The project stays unpublished (its id 0) and the player is told why.
        std::string why = !r.ok() ? r.response.error : "the service sent no project back";
        if (s) s->ReportComposed(ReportKind::Error, "Upload Failed:{0}", {why});
        return;
    }
    int id = r.reply.KVBuilderProject->id;
    Status written = ShareHelperUI::WriteGlobalID(uploadedFile, id);
    if (!written && s) s->ReportComposed(ReportKind::Error, "Upload Failed:{0}", {written.error});
    if (written) {
        if (auto* ui = ErrorsUI::instance) ui->AddFeedback({"Upload Complete!"});
        // The load window can be open again by the time the reply arrives; its list is refreshed
        // only then.
        if (auto* l = LoadHelper::instance; l && l->slidingWindow && l->slidingWindow->shown())
            l->Refresh();
    }
    CloseAllWindows();
}

}  // namespace bw
