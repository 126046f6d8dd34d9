/*
 * Destroys the part behind whatever enters the grate's trigger area: IncineratorArea passes the
 * touched object to Burn, which finds its part and counts it.
 */
#include "game/parts/destructive/Incinerator.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "game/parts/destructive/DestructiveSettings.h"

namespace bw {

void Incinerator::Burn(Object& touched) {
    Part* p = touched.GetComponentInParent<Part>();
    if (!p) p = touched.GetComponentInChildren<Part>(true);
    // The grate must not burn itself, and a part already awaiting destruction is not counted
    // again.
    if (!p || p == this || p->object()->destroyPending()) return;
    p->DoDestroy();
    ++burnt;
}

std::vector<std::pair<std::string, double>> Incinerator::LiveState() const {
    return {{DestructiveSettings::State::kBurnt, burnt}};
}

void IncineratorArea::OnTriggerEnter2D(Collider2D& other) {
    if (Incinerator* i = incinerator.get(); i && other.object()) i->Burn(*other.object());
}

}  // namespace bw
