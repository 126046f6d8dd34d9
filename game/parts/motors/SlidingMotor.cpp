/*
 * Drives a carriage along a rail by turning two switch settings and a speed into a joint motor
 * command each physics step. Bind caches the settings, so it has to run again whenever the part
 * data is replaced. The step then works in a fixed order: read the switches, measure the carriage,
 * set the end antennas, and use those antennas to stop a push into an end. LiveState reads the
 * antennas and the joint back.
 */
#include "game/parts/motors/SlidingMotor.h"

#include "engine/physics2d/SliderJoint2D.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/FloatHandle.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/parts/motors/MotorJoints.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

bool On(const std::shared_ptr<PartSetting>& s) { return s && s->Value == 1; }

void SetAntenna(Part& p, size_t i, bool on) {
    if (i < p.partAntennas.size())
        if (Antenna* a = p.partAntennas[i].get()) a->sendOn = on;
}

bool AntennaOn(const Part& p, size_t i) {
    return i < p.partAntennas.size() && p.partAntennas[i] && p.partAntennas[i]->sendOn;
}

}  // namespace

void SlidingMotor::OnPartStart() { Bind(); }

void SlidingMotor::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    Bind();
    RestoreControls();
}

void SlidingMotor::Bind() {
    BindMountedSwitches(*this);
    settingSwitchRight = partData->GetSetting(MotorSettings::kMotorRight);
    settingSwitchLeft = partData->GetSetting(MotorSettings::kMotorLeft);
    speedSetting = partData->GetSetting(MotorSettings::kMotorSpeed);
    if (FloatHandle* h = speedHandle.get()) BindHandle(*h, speedSetting);
}

float SlidingMotor::SlidePosition() const {
    Object* slide = slideHandle.get();
    // Measured in the part's own space, so moving or tilting the whole machine does not change the
    // result.
    return slide ? transform().InverseTransformPoint(slide->transform.position()).x : 0;
}

void SlidingMotor::OnPartFixedStep() {
    auto* world = WorldController::instance;
    const bool playing = world && world->playState == PlayState::Play;
    if (playing) WakeBodies(*this);
    ShowMountedSwitches(*this);
    useMotor = false;
    float a = 0, speed = speedSetting ? speedSetting->Value : 0;
    if (On(settingSwitchRight)) {
        useMotor = true;
        a = speed;
    }
    // Subtracted rather than assigned: with speed 5 and both switches on, 5 − 5 leaves 0 while the
    // motor stays engaged, which holds the carriage.
    if (On(settingSwitchLeft)) {
        useMotor = true;
        a -= speed;
    }
    SliderJoint2D* j = sliderJoint2D.get();
    if (!j) return;
    AimUnbuiltSlider(*j, *this, 0);
    float x = SlidePosition();
    JointTranslationLimits2D l = j->limits();
    SetAntenna(*this, 0, x <= l.min + kStopReach);
    SetAntenna(*this, 1, x >= l.max - kStopReach);
    // Needs the antennas set just above. With an upper limit of 2, a carriage at 1.995 is past
    // 1.99, so a rightward speed becomes 0 but useMotor stays true and the carriage is held there.
    if ((a > 0 && AntennaOn(*this, 1)) || (a < 0 && AntennaOn(*this, 0))) a = 0;
    // It whirs while it drives the carriage, not while it holds it or stands at an end.
    PropulsionSounds::Drive(sound.get(), playing && a != 0, 0.3f);
    // The joint is written only when the speed or the engaged flag differs from what it already
    // has.
    if (j->motor().motorSpeed == a && j->useMotor() == useMotor) return;
    j->SetMotor({a, kMaxForce});
    j->SetUseMotor(useMotor);
}

std::vector<std::pair<std::string, double>> SlidingMotor::LiveState() const {
    namespace S = MotorSettings::State;
    SliderJoint2D* j = sliderJoint2D.get();
    return {{S::kPosition, SlidePosition()},
            {S::kMotor, j && j->useMotor() ? 1 : 0},
            {S::kSpeed, j ? j->motor().motorSpeed : 0},
            {S::kLowerStop, AntennaOn(*this, 0) ? 1 : 0},
            {S::kUpperStop, AntennaOn(*this, 1) ? 1 : 0}};
}

}  // namespace bw
