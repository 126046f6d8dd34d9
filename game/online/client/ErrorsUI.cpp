/*
 * Shows short-lived message rows for errors, warnings and feedback. The Add methods create rows
 * under ourRect; each row then times itself in Update, slides out and destroys its object through
 * KillSelf. Only error rows are also kept in rows, where repeats are merged; the other kinds exist
 * just as child objects, which is why Shown walks the children.
 */
#include "game/online/client/ErrorsUI.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

ErrorsUI* ErrorsUI::instance = nullptr;

void ErrorTypeRow::SetText(ErrorsUI* s, const std::string& e) {
    errorsUI = s;
    text = e;
    displayTime = 0;
    leaving = false;
    if (slidingWindow) slidingWindow->SlideIn();
}

// Leaves the list before the object is destroyed, dropping dead references on the way; for
// warnings and feedback there is nothing of their own to erase. Clearing errorsUI also makes
// ErrorsUI::Shown skip the row.
void ErrorTypeRow::KillSelf() {
    if (errorsUI) {
        auto& r = errorsUI->rows;
        r.erase(
            std::remove_if(r.begin(), r.end(),
                           [this](const Ref<ErrorTypeRow>& x) { return !x || x.get() == this; }),
            r.end());
    }
    errorsUI = nullptr;
    if (object() && scene()) scene()->Destroy(object());
}

// The pattern and arguments are composed on each call, so the text follows the current language;
// text itself stays English.
std::string ErrorTypeRow::ShownText() const {
    return pattern.empty() ? PhraseCollector::Localize(text)
                           : PhraseCollector::Compose(pattern, args);
}

float ErrorTypeRow::Shown() const {
    if (!leaving || !slidingWindow) return 1;
    return std::clamp(1 - slidingWindow->normalizedValue, 0.0f, 1.0f);
}

void ErrorTypeRow::Update() {
    // Unscaled time keeps messages expiring when game time is slowed or stopped.
    displayTime += time().unscaledDeltaTime;
    float limit = errorsUI ? errorsUI->displayTime : 3;
    if (leaving || displayTime <= limit) return;
    leaving = true;
    // The callback tests this reference, since the row may be destroyed before the slide ends.
    Ref<ErrorTypeRow> self = this;
    if (slidingWindow) {
        slidingWindow->SlideOut([self] {
            if (self) self->KillSelf();
        });
        // A disabled or hidden window never calls back.
        if (!slidingWindow->Enabled || !slidingWindow->shown()) KillSelf();
    } else {
        KillSelf();
    }
}

void ErrorsUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourRect) ourRect = object();
}

void ErrorsUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ErrorsUI::~ErrorsUI() {
    if (instance == this) instance = nullptr;
}

void ErrorsUI::Update() { showTime += time().unscaledDeltaTime; }

ErrorTypeRow* ErrorsUI::MakeRow(ReportKind kind, const std::string& text) {
    // Indexed by the kind's value, so the order must match ReportKind.
    const char* names[] = {"Error Row", "Warning Row", "Feedback Row"};
    Object* o =
        scene()->CreateObject(names[static_cast<int>(kind)], ourRect ? ourRect.get() : object());
    o->transform.SetLocalScale({1, 1, 1});
    auto* window = o->AddComponent<SlidingWindow>();
    window->animate = true;
    window->moveWindow = false;
    window->scaleWindow = false;
    window->timeOfTravel = 0.3f;
    auto* row = o->AddComponent<ErrorTypeRow>();
    row->kind = kind;
    // Has to be set before SetText, which starts the slide-in through it.
    row->slidingWindow = window;
    row->SetText(this, text);
    return row;
}

// Merging compares the English text. Passing the same new message twice yields one row, because
// the first is already in rows when the second is checked.
void ErrorsUI::AddErrors(const std::vector<std::string>& errs) {
    showTime = 0;
    for (const std::string& e : errs) {
        bool merged = false;
        for (auto& r : rows) {
            if (!r || r->text != e) continue;
            // Repeated errors stay as one row for as long as they keep coming.
            if (r->leaving && r->slidingWindow) r->slidingWindow->SlideIn();
            r->leaving = false;
            r->displayTime = 0;
            merged = true;
        }
        if (!merged) rows.push_back(MakeRow(ReportKind::Error, e));
    }
}

void ErrorsUI::AddWarnings(const std::vector<std::string>& wars) {
    showTime = 0;
    for (const std::string& w : wars) MakeRow(ReportKind::Warning, w);
}

void ErrorsUI::AddFeedback(const std::vector<std::string>& wars) {
    showTime = 0;
    for (const std::string& w : wars) MakeRow(ReportKind::Feedback, w);
}

void ErrorsUI::AddComposed(ReportKind kind, const std::string& pattern,
                           const std::vector<std::string>& args) {
    std::string english = PhraseCollector::Fill(pattern, args);
    ErrorTypeRow* row = nullptr;
    if (kind == ReportKind::Error) {
        // A grown list means a new row was added at the back: 2 before and 3 after. A repeat
        // leaves the count at 2, and the shown row keeps its pattern and arguments.
        size_t before = rows.size();
        AddErrors({english});
        if (rows.size() > before) row = rows.back().get();  // else merged into a shown row
    } else {
        showTime = 0;
        row = MakeRow(kind, english);
    }
    if (row) {
        row->pattern = pattern;
        row->args = args;
    }
}

// Rows awaiting destruction or already detached by KillSelf are left out.
std::vector<ErrorTypeRow*> ErrorsUI::Shown() const {
    std::vector<ErrorTypeRow*> out;
    Object* parent = ourRect ? ourRect.get() : object();
    if (!parent) return out;
    for (Object* c : parent->children())
        if (auto* r = c->GetComponent<ErrorTypeRow>(); r && !c->destroyPending() && r->errorsUI)
            out.push_back(r);
    return out;
}

}  // namespace bw
