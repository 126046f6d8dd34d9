#include "game/shell/ProjectionKey.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ProjectionBlender.h"
#include "engine/scene/Object.h"

namespace bw {

void PerspectiveSwitcher::Start() {
    if (!camera) camera = object()->GetComponent<Camera>();
    if (camera) aspect = camera->aspect();
    ortho = Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect,
                             -orthographicSize, orthographicSize, near, far);
    perspective = Matrix4x4::Perspective(fov, aspect, near, far);
    // The camera keeps the flat view the editor's zoom gives it; this only records the wish.
    orthoOn = !camera || camera->orthographic;
    blender = object()->GetComponent<ProjectionBlender>();
}

void PerspectiveSwitcher::Update() {
    // Not while a text field takes the keys, nor while a modifier makes it another shortcut.
    if (Input::keyboardCapturedByUI()) return;
    if (Input::GetKey("left ctrl") || Input::GetKey("right ctrl")) return;
    if (Input::GetKeyDown(kKey)) Flip();
}

void PerspectiveSwitcher::Flip() { SetPerspective(orthoOn); }

void PerspectiveSwitcher::SetPerspective(bool on) {
    if (orthoOn == !on) return;
    orthoOn = !on;
    if (auto f = blendTo) f(on);
}

}  // namespace bw
