#include "game/project/SaveHelper.h"

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/project/ProjectPictures.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

SaveHelper* SaveHelper::instance = nullptr;

namespace {
constexpr const char* kNameRequired = "File name is required";
constexpr const char* kExists = "File exists already.  Change name or overwrite.";
constexpr const char* kOverwrite = "File exists, overwrite?";
constexpr const char* kTooLong = "File name is too long";

// Why a typed name cannot name a project file, or null. A file name may have 255 bytes, and the
// longest one we write beside a project is its picture's capture, name + ".png.capture.tmp":
// a name of at most 200 bytes leaves room for every suffix.
const char* NameProblem(const std::string& fileName) {
    std::string clean = ProjectPaths::CleanName(fileName);
    // A name that is nothing but ".kvb" would leave a file without a name.
    if (clean.empty()) return kNameRequired;
    if (clean.size() > SaveHelper::kMaxNameBytes) return kTooLong;
    return nullptr;
}
}  // namespace

void SaveHelper::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void SaveHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

SaveHelper::~SaveHelper() {
    if (instance == this) instance = nullptr;
}

std::string SaveHelper::FileNameOf(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        // The text names a project, never a place: no separator may lead out of the saves
        // folder, and with none left ".." is only part of a name.
        out += (c == ' ' || c == '/' || c == '\\') ? '_' : c;
    }
    return out;
}

void SaveHelper::Open() {
    nameInput.clear();
    errorText.clear();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (slidingWindow) slidingWindow->SlideIn();
}

void SaveHelper::Close() {
    if (slidingWindow) slidingWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
}

void SaveHelper::SaveCheck() {
    if (auto* paths = ProjectPaths::instance) paths->CheckDirectories();
    std::string name = FileNameOf(nameInput);
    if (const char* problem = NameProblem(name)) {
        errorText = problem;
        lastOutcome_ = problem;
        return;
    }
    errorText.clear();
    Save(name);
}

void SaveHelper::Save(const std::string& fileName) {
    if (!WorldController::instance) return Failed("there is no world to save");
    ProjectPaths* paths = ProjectPaths::instance;
    if (!paths) return Failed("there is no folder to save in");
    std::string path = paths->GetFilePath(fileName);
    if (Files::Exists(path)) {
        Ref<SaveHelper> self = this;
        if (auto* alert = AlertConfirm::instance)
            alert->Setup(AlertType::Choose, kOverwrite, [self] {
                if (self) self->Overwrite();
            });
        errorText = kExists;
        lastOutcome_ = kExists;
        return;
    }
    if (Status s = Write(fileName); !s) return Failed(s.error);
}

void SaveHelper::Overwrite() {
    std::string name = FileNameOf(nameInput);
    if (const char* problem = NameProblem(name)) {
        errorText = problem;
        lastOutcome_ = problem;
        return;
    }
    if (Status s = Write(name); !s) return Failed(s.error);
}

Status SaveHelper::Write(const std::string& fileName) {
    if (!WorldController::instance) return Status::Fail("there is no world to save");
    ProjectPaths* paths = ProjectPaths::instance;
    if (!paths) return Status::Fail("there is no folder to save in");
    paths->CheckDirectories();
    std::shared_ptr<WorldData> data;
    if (capture)
        data = capture();
    else if (auto* sim = SimulationControlUI::instance)
        data = sim->GetDataNow();
    if (!data) return Status::Fail("the world could not be captured");
    auto bytes = ProjectFile::Encode(*data);
    if (!bytes) return Status::Fail(bytes.error);
    // Whole file to a temporary one, then renamed over the old: a failure at any point leaves
    // the previous project (and, since no picture is taken, its picture) as it was.
    std::string path = paths->GetFilePath(fileName);
    if (Status s = Files::WriteAtomic(path, bytes->data(), bytes->size(), failPoint); !s) return s;
    lastOutcome_.clear();
    EventManager::TriggerEvent("ProjectSaved");
    // The panel goes; the picture is of the world alone.
    if (slidingWindow) slidingWindow->SlideOut();
    StartTask(TakePicture(fileName));
    return Status::Ok();
}

Task SaveHelper::TakePicture(std::string fileName) {
    // A press inside the interface frame comes after that frame's panels were laid out; the
    // picture waits for a frame that starts with the interface hidden.
    co_await NextFrame();
    if (auto* pictures = ProjectPictures::instance) pictures->PreCaptureScreen(fileName);
}

void SaveHelper::Failed(const std::string& why) {
    std::string msg = PhraseCollector::Localize("Project not saved") + ": " + why;
    Log::Line(msg);
    lastOutcome_ = msg;
    if (auto* alert = AlertConfirm::instance) alert->Setup(AlertType::Acknowledge, msg, nullptr);
}

}  // namespace bw
