#include "game/parts/utility/SprayPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/shapes/SprayPaint.h"
#include "game/parts/utility/ColorSetting.h"
#include "game/records/PartSetting.h"

namespace bw {

Color SprayPainter::GetColor() const {
    return ColorOfSetting(*partData, UtilitySettings::kPaintColor);
}

void SprayPainter::OnPartStart() {
    BindMountedSwitches(*this);
    EnsureColor(*partData, UtilitySettings::kPaintColor);
}

void SprayPainter::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    EnsureColor(*partData, UtilitySettings::kPaintColor);
    ResetToLastKnown();
    RestoreControls();
}

void SprayPainter::OnPartFixedStep() {
    SprayPaint* cone = spray.get();
    if (!cone) return;
    auto sw = partData->GetSetting(UtilitySettings::kControlSwitch);
    bool on = sw && sw->Value == 1;
    float dt = time().fixedDeltaTime;
    Transform& t = cone->object()->transform;
    Vector3 target = on ? Vector3{1, 1, 1} : Vector3{};
    Vector3 s = Vector3::Lerp(t.localScale(), target, std::min(1.f, dt * 25));
    // Easing never quite arrives: close enough is there. A cone at rest is left alone, since a
    // resized area would meet what is inside it anew and paint it again.
    if ((s - target).magnitude() < 1e-3f) s = target;
    if (s != t.localScale()) t.SetLocalScale(s);
    // A cone shrunk to nothing paints nothing: its area leaves the world until it grows again.
    bool spraying = s.magnitude() > 0.05f;
    if (auto* area = cone->object()->GetComponent<Collider2D>();
        area && area->enabled() != spraying)
        area->SetEnabled(spraying);
    if (MeshRenderer* mr = cone->meshRenderer.get())
        if (Material* m = mr->material().get()) {
            Color c = GetColor();
            m->color = {c.r, c.g, c.b, m->color.a};
            // The mist streams out of the nozzle; the offset wraps, the pattern repeats.
            m->mainTextureOffset.y = std::fmod(m->mainTextureOffset.y + dt * 5, 1.f);
        }
}

std::vector<std::pair<std::string, double>> SprayPainter::LiveState() const {
    namespace S = UtilitySettings::State;
    SprayPaint* cone = spray.get();
    Color c = GetColor();
    return {{S::kSpray, cone ? cone->object()->transform.localScale().y : 0},
            {S::kRed, c.r},
            {S::kGreen, c.g},
            {S::kBlue, c.b}};
}

}  // namespace bw
