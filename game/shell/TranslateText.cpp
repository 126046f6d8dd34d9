/*
 * Translates a label from a remembered English key, whenever it is enabled, refreshed or given a
 * new key.
 */
#include "game/shell/TranslateText.h"

#include "engine/scene/Object.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/TextLabel.h"

namespace bw {

void TranslateText::OnEnable() { RefreshLocalization(); }

void TranslateText::RefreshLocalization() {
    if (!enabled()) return;
    if (!ourText) ourText = object()->GetComponent<TextLabel>();
    if (!ourText) return;
    // Taken only once, since afterwards the label may hold a translation.
    if (!ourString) ourString = ourText->text;
    ourText->text = PhraseCollector::Localize(*ourString);
}

void TranslateText::SetStringKey(const std::string& s) {
    ourString = s;
    RefreshLocalization();
}

}  // namespace bw
