#include "game/GameScene.h"

#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/core/CoreScene.h"
#include "game/core/CoreVerbs.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorVerbs.h"
#include "game/editor/PartSettingsView.h"
#include "game/joints/JointsScene.h"
#include "game/project/SaveHelperScene.h"
#include "game/project/SaveHelperVerbs.h"
#include "game/shell/ShellFrame.h"
#include "game/shell/ShellVerbs.h"

namespace bw {

void BuildGameScene(Scene& scene, LuaHost& lua) {
    BuildShellFrame(scene);
    RegisterShellVerbs(lua, scene);
    BuildCoreScene(scene);
    RegisterCoreVerbs(lua, scene);
    BuildJointsScene(scene);
    RegisterJointsVerbs(lua, scene);
    BuildPartSettingsPanel(scene);
    BuildEditorScene(scene);
    RegisterEditorVerbs(lua, scene);
    BuildSavePanels(scene);
    RegisterSaveVerbs(lua, scene);
}

}  // namespace bw
