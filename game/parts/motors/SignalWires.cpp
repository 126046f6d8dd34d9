/*
 * Keeps a caller's vector of wire objects at a wanted count and points each one at a target.
 * Callers run Resize first and then Aim each wire by index, every step, since the lines are drawn
 * in world space and do not follow moving ends by themselves.
 */
#include "game/parts/motors/SignalWires.h"

#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

namespace {

std::shared_ptr<Material> WireLook() {
    auto m = std::make_shared<Material>(Color{0.95f, 0.75f, 0.2f, 0.8f}, "Signal Wire");
    m->lit = false;
    m->transparent = true;
    return m;
}

}  // namespace

void SignalWires::Resize(std::vector<Ref<Object>>& wires, Object& antenna, size_t count) {
    // Dead entries go first, so the count covers live wires only and the loop below never passes a
    // null wire to Destroy.
    std::erase_if(wires, [](const Ref<Object>& w) { return !w || w->destroyPending(); });
    while (wires.size() > count) {
        antenna.scene()->Destroy(wires.back().get());
        wires.pop_back();
    }
    while (wires.size() < count) wires.push_back(Make(antenna));
}

Object* SignalWires::Make(Object& antenna) {
    Object* w = antenna.scene()->CreateObject("Signal Wire", &antenna);
    // Sitting at the antenna's own origin makes the wire's world position the start point that Aim
    // reads.
    w->transform.SetLocalPosition({0, 0, 0});
    auto* line = w->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->SetWidth(0.04f);
    line->sharedMaterial = WireLook();
    return w;
}

void SignalWires::DropFirst(std::vector<Ref<Object>>& wires) {
    if (wires.empty()) return;
    if (Object* w = wires.front().get()) w->scene()->Destroy(w);
    wires.erase(wires.begin());
}

void SignalWires::Aim(Object& wire, Vector3 to) {
    auto* line = wire.GetComponent<LineRenderer>();
    if (!line) return;
    // The target's z is not used: a wire starting at z 0 lies at -0.05 along its whole length.
    Vector3 from = wire.transform.position();
    // Just in front of both ends, so the wire is not hidden behind the parts it joins.
    line->SetPositions({{from.x, from.y, from.z - 0.05f}, {to.x, to.y, from.z - 0.05f}});
}

}  // namespace bw
