#pragma once
#include "engine/scene/Ref.h"

namespace bw {

class AlertConfirm;
class CanvasController;
class MessagePanel;
class Object;
class PhraseCollector;
class Scene;
class SlidingWindow;

/// The game screen's frame: the windows of the main menu placed as on a phone (menu button top
/// left, tool bar down the left side, simulation controls top right, panels sliding in from the
/// sides), the alert, the top message bar, the dismount button and the language choice. Later
/// subsystems put their controls under these windows.
struct ShellFrame {
    Ref<Object> canvas;
    Ref<CanvasController> controller;
    Ref<PhraseCollector> phrases;
    Ref<AlertConfirm> alert;
    Ref<MessagePanel> messagePanel;
    Ref<SlidingWindow> menuBar, toolBar, simulationControls, settingsPanel, grabPanel, clearPanel;
    Ref<SlidingWindow> menuPanel, languageWindow, alertWindow, topMessageWindow, actionButtonWindow;
    Ref<Object> customControlsView;
};

/// Builds the frame in `scene` with the main menu shown for a paused world and every dialog hidden.
ShellFrame BuildShellFrame(Scene& scene);

}  // namespace bw
