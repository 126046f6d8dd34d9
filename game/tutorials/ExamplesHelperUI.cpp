/*
 * Builds the rows of the examples window and loads the project behind a pressed row. Open fills
 * the list on first use, hides the canvas items and slides the window in. A row's button finds its
 * example again by file name and passes it to LoadExample, which reads the file, slides the window
 * out and hands the data to SimulationControlUI. The live component is reachable through instance.
 */
#include "game/tutorials/ExamplesHelperUI.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TextLabel.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

ExamplesHelperUI* ExamplesHelperUI::instance = nullptr;

void ExamplesHelperUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void ExamplesHelperUI::OnDestroy() {
    // Awake destroys the object of a second copy, and the end of that duplicate must not clear the
    // pointer to the first.
    if (instance == this) instance = nullptr;
}

ExamplesHelperUI::~ExamplesHelperUI() {
    if (instance == this) instance = nullptr;
}

const std::shared_ptr<Texture>& ExamplesHelperUI::picture(size_t i) const {
    // An empty pointer with static lifetime lets the function return a reference even for an index
    // out of range, as before Fill has run.
    static const std::shared_ptr<Texture> none;
    return i < pictures_.size() ? pictures_[i] : none;
}

void ExamplesHelperUI::Fill() {
    // filled_ is set only once ourRect exists, so a call made too early can be repeated.
    if (filled_ || !ourRect) return;
    filled_ = true;
    for (const ExampleReference& e : Examples) {
        // A picture that is missing or unreadable leaves the row without one.
        std::shared_ptr<Texture> pic;
        std::string path = Files::Join(Paths::dataPath(), "Examples/" + e.ExampleSprite);
        if (!e.ExampleSprite.empty() && Files::Exists(path))
            if (auto img = Png::Load(path); img && !img->empty())
                pic = std::make_shared<Texture>(std::move(*img));
        // Added even when null, so that index i means the same example here and in Examples.
        pictures_.push_back(std::move(pic));
        // ExamplesHelperView looks the row and its button up by these names, so both places must
        // change together.
        Object* row = scene()->CreateObject("Example Row " + e.FileName, ourRect.get());
        auto* b = scene()->CreateObject("Example " + e.FileName, row)->AddComponent<UIButton>();
        b->text = e.ExampleTitle;
        b->leastWidth = 14;
        // The handler keeps a copy of the file name, because a pointer to e would dangle if
        // Examples were reallocated.
        Ref<ExamplesHelperUI> self = this;
        std::string file = e.FileName;
        b->onClick = [self, file] {
            if (!self) return;
            if (const ExampleReference* ex = self->Find(file)) self->LoadExample(*ex);
        };
        Object* d = scene()->CreateObject("Example Description " + e.FileName, row);
        d->AddComponent<TextLabel>()->text = e.ExampleDescription;
        d->AddComponent<TranslateText>();
    }
}

void ExamplesHelperUI::Open() {
    Fill();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourSlidingWindow) ourSlidingWindow->SlideIn();
}

const ExampleReference* ExamplesHelperUI::Find(const std::string& name) const {
    // The first match wins. The result points into Examples, so it holds only until that vector
    // changes.
    for (const ExampleReference& e : Examples)
        if (e.FileName == name || e.ExampleTitle == name) return &e;
    return nullptr;
}

std::string ExamplesHelperUI::LoadExample(const ExampleReference& e) {
    ProjectPaths* paths = ProjectPaths::instance;
    if (!paths) return "there is no data folder";
    std::string path = paths->GetBuiltInPath(e.FileName);
    Log::Line("FileName:" + path);
    auto data = ProjectFile::Read(path);
    if (!data) {
        std::string why =
            PhraseCollector::Localize("The example cannot be opened") + ": " + data.error;
        Log::Line(why);
        if (auto* alert = AlertConfirm::instance)
            alert->Setup(AlertType::Acknowledge, why, nullptr);
        return why;
    }
    Log::Line("D:" + std::to_string((*data)->environmentDataId));
    // The ShowItems call passed along undoes the HideItems of Open.
    if (ourSlidingWindow)
        ourSlidingWindow->SlideOut([] {
            if (auto* c = CanvasController::instance) c->ShowItems();
        });
    if (auto* sim = SimulationControlUI::instance) sim->LoadSave(*data);
    return {};
}

}  // namespace bw
