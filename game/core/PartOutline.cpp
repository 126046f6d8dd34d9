/*
 * Keeps three separate flags (x-ray, selected, held) and turns them into one shared material on
 * the outline's line. Each setter stores its flag and calls Refresh, which picks the look again
 * from all three.
 */
#include "game/core/PartOutline.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/PrefabController.h"

namespace bw {

void PartOutline::ShowLines(bool show) {
    xray_ = show;
    Refresh();
}

void PartOutline::SetSelected(bool s) {
    selected_ = s;
    Refresh();
}

void PartOutline::SetHolding(bool set, bool /*primary*/) {
    holding_ = set;
    Refresh();
}

// Selected or held wins over x-ray, so deselecting an unheld part in x-ray view brings back the
// x-ray look. Without a line or a live PrefabController the look stays as it is, but the flags are
// kept for the next call.
void PartOutline::Refresh() {
    LineRenderer* l = line.get();
    if (!l) return;
    auto* pc = PrefabController::instance;
    if (!pc) return;
    if (selected_ || holding_) l->sharedMaterial = pc->linesSelected;
    else if (xray_) l->sharedMaterial = pc->linesXray;
    else l->sharedMaterial = pc->linesBlack;
}

PartOutline* PartOutline::AddTo(Object& o, std::vector<Vector3> points, float width) {
    auto* l = o.AddComponent<LineRenderer>();
    l->useWorldSpace = false;
    l->loop = true;
    l->SetWidth(width);
    l->SetColor(Color::white());
    // Slightly in front of the surface so the outline is never hidden by it.
    for (auto& p : points) p.z -= 0.01f;
    l->SetPositions(std::move(points));
    if (auto* pc = PrefabController::instance) l->sharedMaterial = pc->linesBlack;
    else l->SetColor(Color::black());
    auto* outline = o.AddComponent<PartOutline>();
    outline->line = l;
    return outline;
}

}  // namespace bw
