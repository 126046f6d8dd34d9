#include "game/terrain/WaterLine.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

float WaterLine::WorldWidth(const Camera& camera, float z, float pixels) {
    const float h = static_cast<float>(std::max(camera.pixelHeight(), 1));
    float half = camera.orthographicSize;
    if (!camera.orthographic) {
        // In perspective the line is as wide as `pixels` where it stands, however far that is.
        const float distance = std::max(z - camera.transform().position().z, camera.nearClipPlane);
        half = distance * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    }
    return 2.0f * half / h * pixels;
}

void WaterLine::LateUpdate() {
    if (!line) line = object()->GetComponent<LineRenderer>();
    Camera* cam = Camera::Main(*scene());
    if (!line || !cam) return;
    const float w = WorldWidth(*cam, line->transform().position().z, pixels);
    // Only a real change rebuilds the line.
    if (std::fabs(w - line->startWidth) > 1e-4f * std::max(w, 1e-3f)) line->SetWidth(w);
}

}  // namespace bw
