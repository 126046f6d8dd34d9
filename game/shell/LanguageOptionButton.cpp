/*
 * Carries out a language choice from the store through the collector and the labels to the
 * windows.
 */
#include "game/shell/LanguageOptionButton.h"

#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TranslateText.h"

namespace bw {

void LanguageOptionButton::ChooseLanguage() {
    Settings::SetString("language", language_code);
    // The setting must be written first, because the collector reads its code back from the store;
    // the labels are refreshed after both.
    if (auto* pc = PhraseCollector::instance) pc->RefreshLanguageCode();
    for (TranslateText* t : scene()->FindAll<TranslateText>()) t->RefreshLocalization();
    Object* up = object()->parent() ? object()->parent()->parent() : nullptr;
    if (up) {
        if (auto* w = up->GetComponent<SlidingWindow>()) w->SlideOut();
    }
    if (auto* canvas = CanvasController::instance) canvas->ShowItems();
}

}  // namespace bw
