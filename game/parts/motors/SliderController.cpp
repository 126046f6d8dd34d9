/*
 * Drives number settings of other parts from one slider value. The "Select Parts" setting stores
 * pairs of part identifier and setting position; RefreshSettingControls resolves them into
 * settingsList, which holds pointers to the very settings the target parts own. Each fixed step
 * refreshes that list if its count is off, drops dead targets, matches the wires to the rest,
 * moves the knob and writes the scaled value into each target. AddTarget and AddFloatHandle add
 * pairs to the stored lists, never to settingsList directly.
 */
#include "game/parts/motors/SliderController.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/FloatHandle.h"
#include "game/parts/motors/SignalWires.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

// The setting at `index` of the part's list when it is a number setting, else null.
std::shared_ptr<PartSetting> NumberAt(const Part& p, int index) {
    const auto& list = p.partData->partSettings;
    // Refusing negative positions is what lets -1 serve as a filler in the stored position list.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    const auto& s = list[static_cast<size_t>(index)];
    return s && s->PartSettingType == PartSettingType::Float ? s : nullptr;
}

bool Gone(const SliderController::Target& t) {
    Part* p = t.part.get();
    return !p || p->object()->destroyPending() || !t.setting;
}

// Where a wire to the target ends: its value handle, else the middle of its main body.
Vector3 WireEnd(const SliderController::Target& t) {
    // Uses the setting and the part unchecked, so it may only be called on targets that have
    // passed Gone.
    if (FloatHandle* h = t.setting->GetHandle().get()) return h->transform().position();
    return t.part->transform().position();
}

}  // namespace

void SliderController::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    RestoreControls();
    // Drops the pointers into other parts' settings; the next fixed step sees the count differ
    // from the stored identifiers and resolves them again.
    settingsList.clear();
}

void SliderController::RefreshSettingControls() {
    settingsList.clear();
    auto* world = WorldController::instance;
    auto select = partData->GetSetting(MotorSettings::kSelectParts);
    if (!world || !select) return;
    const auto& pids = select->indexListPrimary;
    const auto& positions = select->indexListSecondary;
    for (size_t i = 0; i < pids.size(); ++i) {
        Part* p = world->GetPartById(pids[i]);
        // A pair that cannot be resolved is skipped but stays stored, so a part that appears later
        // is picked up by a later refresh.
        if (!p || i >= positions.size()) continue;
        if (auto s = NumberAt(*p, positions[i])) settingsList.push_back({p, s});
    }
}

bool SliderController::AddTarget(Part& p, int settingIndex) {
    auto s = NumberAt(p, settingIndex);
    auto select = partData->GetSetting(MotorSettings::kSelectParts);
    if (!s || !select) return false;
    // The list may be out of date or just cleared, so it is rebuilt before the search for a
    // duplicate. A setting already driven is not added twice, and the call still returns true.
    RefreshSettingControls();
    bool known = std::any_of(settingsList.begin(), settingsList.end(),
                             [&](const Target& t) { return t.setting == s; });
    if (!known) {
        // The lists run side by side: a shorter second list (an old file) is filled up first,
        // with positions no part has, so the new pair stays a pair.
        select->indexListSecondary.resize(select->indexListPrimary.size(), -1);
        // With identifiers {4, 9} and positions {2}, the second list is {2, -1} by now; adding
        // setting 3 of part 7 gives {4, 9, 7} and {2, -1, 3}.
        select->indexListPrimary.push_back(p.partData->pid);
        select->indexListSecondary.push_back(settingIndex);
    }
    // Puts the new target into settingsList before returning, as slider_target reads its size
    // right after.
    RefreshSettingControls();
    return true;
}

bool SliderController::AddFloatHandle(FloatHandle& handle) {
    Part* p = handle.GetPart();
    if (!p || !handle.setting) return false;
    const auto& list = p->partData->partSettings;
    // Matches the setting object itself, not its name, so settings with equal names are told
    // apart.
    auto at = std::find(list.begin(), list.end(), handle.setting);
    if (at == list.end()) return false;
    return AddTarget(*p, static_cast<int>(at - list.begin()));
}

void SliderController::OnPartFixedStep() {
    auto select = partData->GetSetting(MotorSettings::kSelectParts);
    if (select && select->indexListPrimary.size() != settingsList.size()) RefreshSettingControls();
    // A target whose part is gone loses its wire at once.
    for (size_t i = 0; i < settingsList.size();) {
        if (!Gone(settingsList[i])) {
            ++i;
            continue;
        }
        // The index stays put, because the next target moves into this place.
        settingsList.erase(settingsList.begin() + static_cast<std::ptrdiff_t>(i));
        // Which wire goes does not matter: the loop at the end of this step aims the remaining
        // ones afresh by index.
        SignalWires::DropFirst(signalWires);
    }
    if (Antenna* a = ourAntenna.get())
        SignalWires::Resize(signalWires, *a->object(), settingsList.size());

    // Without this setting the value is 0, which holds the targets at their minimum.
    auto value = partData->GetSetting(MotorSettings::kSliderValue);
    float v = value ? value->Value : 0;
    Object *k = knob.get(), *top = topTx.get(), *bottom = bottomTx.get();
    if (k && top && bottom)
        k->transform.SetLocalPosition(Vector3::Lerp(bottom->transform.localPosition(),
                                                    top->transform.localPosition(),
                                                    std::clamp(v, 0.f, 1.f)));
    for (size_t i = 0; i < settingsList.size(); ++i) {
        Target& t = settingsList[i];
        if (i < signalWires.size() && signalWires[i]) SignalWires::Aim(*signalWires[i], WireEnd(t));
        // A value of 0.25 on a setting ranging from 2 to 10 gives 4. This is rewritten every step,
        // so a value set on the target by other means lasts only until the next one.
        t.setting->Value = t.setting->Min + v * (t.setting->Max - t.setting->Min);
    }
}

std::vector<std::pair<std::string, double>> SliderController::LiveState() const {
    namespace S = MotorSettings::State;
    auto value = partData->GetSetting(MotorSettings::kSliderValue);
    return {{S::kValue, value ? value->Value : 0},
            {S::kTargets, static_cast<double>(settingsList.size())},
            {S::kWires, static_cast<double>(signalWires.size())}};
}

}  // namespace bw
