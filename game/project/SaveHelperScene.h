#pragma once
#include "engine/scene/Ref.h"

namespace bw {

class LoadHelper;
class SaveHelper;
class Scene;

/// The save and load panels of a scene.
struct SavePanels {
    Ref<SaveHelper> save;
    Ref<LoadHelper> load;
};

/// Puts the save and load panels into the scene, both hidden: their controllers, the row
/// template, the views, Ctrl+S and Ctrl+O, and "Save Button" and "Load Button" in the shell's
/// "Menu Panel" when there is one. The panels are hidden while a project picture is taken.
SavePanels BuildSavePanels(Scene& scene);

}  // namespace bw
