#pragma once
#include <array>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/destructive/DestructiveSettings.h"

namespace bw {

/// Copies what stands in its input: while its switch is on two lasers sweep the input for a
/// second, every part they touch is scanned, and at the end of that frame a copy of each
/// scanned part (a new identifier, its settings, no joints, ropes or controls) stands at the
/// same place in the output; the originals may go. Switched off during the sweep, it copies
/// nothing. Only in play.
class Duplicator : public Part {
public:
    static constexpr std::array kSettingsRead = {DestructiveSettings::kControlSwitch,
                                                 DestructiveSettings::kCameraShouldFollowClone,
                                                 DestructiveSettings::kDestroyOriginal};
    /// The laser pivots at the input's top corners; the laser beams and their end points.
    Ref<Object> laserTxLeft, laserTxRight, laserMeshLeft, laserMeshRight, laserPointLeft,
        laserPointRight;
    /// Centres of the input and the output: a copy stands where its original stood, moved by
    /// the difference.
    Ref<Object> inputCenter, outputCenter;
    Ref<Switch> duplicateSwitch;
    /// The parts the lasers met in this sweep, in the order they were met.
    std::vector<Ref<Part>> scannedParts;
    /// Seconds into the sweep (0..1).
    float time = 0;
    bool scanning = false;
    /// How far the lasers reach, world units.
    float laserDistance = 3;
    /// Copies made in this run (for automation); the last copy made.
    int copies = 0;
    Ref<Part> lastCopy;

    void StartScanning();
    void Scan();
    /// Casts one laser, scanning every part along it, and draws it to the nearest solid hit.
    void RayCastScan(Vector2 origin, Vector2 direction, Object* laserMesh, Object* laserPoint);
    void CancelScan();
    void ScanComplete();
    /// Makes the copies of the scanned parts at the output now.
    void DoCloning();
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;
    void LateUpdate() override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void ShowLasers(bool show);
    bool cloneAtFrameEnd_ = false;
};

}  // namespace bw
