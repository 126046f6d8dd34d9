#include "game/GameScene.h"

#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/shell/ShellFrame.h"
#include "game/shell/ShellVerbs.h"

namespace bw {

void BuildGameScene(Scene& scene, LuaHost& lua) {
    BuildShellFrame(scene);
    RegisterShellVerbs(lua, scene);
}

}  // namespace bw
