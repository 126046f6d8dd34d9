/*
 * Lets a player connect a slider to another part's value by drawing a wire. During the drag,
 * PartSelected keeps a single highlighted candidate and Update aims the line at the dragged end.
 * SetHandlingConnection(false) ends the drag: it uses up the candidate, picks a handle by distance
 * from the dragged end and passes it to the slider.
 */
#include "game/parts/motors/SliderWire.h"

#include <limits>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/history/SimulationControlUI.h"
#include "game/logic/FloatHandle.h"
#include "game/parts/motors/SignalWires.h"
#include "game/parts/motors/SliderController.h"

namespace bw {

void SliderWire::SetHandlingConnection(bool on) {
    drawing = on;
    if (Object* w = drawnWire.get()) w->SetActive(on);
    if (Object* e = effectorSide.get()) e->SetActive(on);
    if (on) return;
    Part* p = candidate.get();
    SliderController* s = slider.get();
    // Cleared before the early return, so a second "off" call finds no candidate and cannot
    // connect the same part again.
    candidate = nullptr;
    if (!p || !s) return;
    p->SetSelected(false);
    // The handle nearest to where the wire was let go.
    Object* end = effectorSide.get();
    Vector3 at = end ? end->transform.position() : p->transform().position();
    FloatHandle* best = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (auto& h : p->partFloatHandles) {
        if (!h || !h->setting) continue;
        float d = (h->transform().position() - at).magnitude();
        if (d < nearest) {
            nearest = d;
            best = h.get();
        }
    }
    if (!best) return;
    // A setting that is already a target is not added twice, so the count shows whether the wire
    // changed anything; only then is a history step saved.
    size_t before = s->settingsList.size();
    if (s->AddFloatHandle(*best) && s->settingsList.size() != before)
        if (auto* sim = SimulationControlUI::instance) sim->AddSave();
}

void SliderWire::PartSelected(Part* p) {
    SliderController* s = slider.get();
    // Only parts with a value handle can be driven; the slider never drives itself.
    if (p && (p == s || p->partFloatHandles.empty())) p = nullptr;
    if (Part* old = candidate.get(); old && old != p) old->SetSelected(false);
    candidate = p;
    if (p) p->SetSelected(true);
}

void SliderWire::Update() {
    Object *w = drawnWire.get(), *end = effectorSide.get();
    if (!drawing || !w || !end) return;
    SignalWires::Aim(*w, end->transform.position());
}

}  // namespace bw
