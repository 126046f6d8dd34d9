#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/CollideMode.h"
#include "game/core/GrabMode.h"
#include "game/core/JointLinks.h"
#include "game/records/WorldData.h"
#include "game/shell/PlayState.h"
#include "game/terrain/EnvironmentData.h"

namespace bw {

class Part;
struct PartTemplate;

/// The single world object: play state, editor modes, environment, identifiers, the live parts,
/// clearing, and restoring a captured project into the running world.
class WorldController : public Component {
public:
    /// The live world, or null.
    static WorldController* instance;

    PlayState playState = PlayState::Pause;
    bw::GrabMode GrabMode = bw::GrabMode::Free;
    CollideMode collideMode = CollideMode::Push;
    /// Linear and angular drag of bodies in air.
    float AirDrag = 0.05f;
    /// Backdrop shown in x-ray view.
    Ref<Object> xrayBackground;
    /// Heights (world units) over which air drag and gravity fade out for parts.
    float AtmosphereFadeOutStart = 200, AtmosphereFadeOutEnd = 250;
    std::vector<EnvironmentData> environmentDatas;
    int EnvironmentId = 0;
    std::vector<std::shared_ptr<JointData>> jointsDataList;
    std::vector<std::shared_ptr<RopeData>> ropesDataList;
    /// Added to heights compared with the water level and the atmosphere bounds.
    Vector2 worldOffset;
    /// Identifiers handed out in this run (loaded ones are not entered).
    std::unordered_set<int> usedIds;
    bool _useXray = false;
    /// True once the world was edited (parts added, moved, deleted, restored) since play last
    /// started: the next play with `saveOrInherit` then records a new rewind point. Resuming
    /// after a pause keeps the old one.
    bool rewindPointStale = true;
    /// Live joints; the joints subsystem installs its own.
    std::unique_ptr<JointLinks> jointLinks = std::make_unique<JointLinks>();

    // Hooks of the subsystems that come with later parts of the program (unset: nothing).
    /// The tool bar's joints-break option is on.
    std::function<bool()> jointsBreakOption;
    /// Makes joints breakable (play) or unbreakable (pause).
    std::function<void(bool)> setJointsBreakable;
    /// Sets the editor camera (zoom, position) from a project.
    std::function<void(float, Vector2)> setCamera;
    /// The camera follows a part.
    std::function<void(Part*)> followPart;
    /// The logic graph takes over a project's logic.
    std::function<void(std::shared_ptr<LogicData>)> takeLogic;
    /// Removes a part from the logic graph before it is destroyed.
    std::function<void(Part&)> forgetPart;
    /// Empties the logic graph when the world is cleared.
    std::function<void()> clearLogic;
    /// Sky, background and terrain follow a new environment.
    std::function<void(const EnvironmentData&)> environmentChanged;
    /// Runs once a new environment's landscape and gravity stand (e.g. to move the view).
    std::function<void(const EnvironmentData&)> environmentApplied;
    /// Asks the engine to unload resources nothing references.
    std::function<void()> unloadUnusedAssets;

    /// Switches the world and every part; tells the canvas first.
    void SetPlayState(PlayState state, bool saveOrInherit);
    /// Accept 0, 1 or 2; anything else is ignored (floats are truncated).
    void SetGrabMode(int g);
    void SetGrabMode(float f) { SetGrabMode(static_cast<int>(f)); }
    void SetCollideMode(int c);
    void SetCollideMode(float f) { SetCollideMode(static_cast<int>(f)); }

    /// A new identifier: the kind digit of `type` ("part" 1, "joint" 2, "joint pair" 3, "rope"
    /// 4, "AndOr" 5; none for others) and eight random digits 0–8, unique in this run.
    int GenerateUniqueID(const std::string& type);
    void AddUsedID(int id) { usedIds.insert(id); }
    void RemoveUsedID(int id) { usedIds.erase(id); }

    /// The live parts of this world in creation order (what `FindAll<Part>` would answer, kept
    /// as a list so restoring and searching do not scan every component of the scene).
    std::vector<Part*> Parts() const;
    /// Called by parts as they are created and destroyed.
    void RegisterPart(Part* p);
    void UnregisterPart(Part* p);

    /// The first part in the world with this pid, or null.
    Part* GetPartById(int id) const;
    /// The first joint record in the world with this id whose joint is live, or null.
    std::shared_ptr<JointData> GetJointById(int id) const;
    /// The library template at `id`, or null.
    const PartTemplate* GetPartTypeById(int id) const;
    /// A new part from the template at `index` at the pose, or null (one log line) when no
    /// buildable template has that number.
    Part* CreatePart(int index, Vector3 position, Quaternion rotation = {});

    /// Switches environment: air drag, atmosphere bounds, sky and terrain, gravity.
    void SetEnvironment(int id);
    /// The current environment, or null when the list is empty.
    const EnvironmentData* currentEnvironment() const;
    void SetUseXray(bool xray);

    /// Asks "Clear all items?"; confirming clears.
    void ClearRequest();
    void ClearConfirmed();

    /// What a restore could not make: records refused because no safe value exists for them
    /// (SimulationLimits), each with one log line. The load alert reads it.
    struct LoadReport {
        int partsSkipped = 0;
        int jointsSkipped = 0;
        int ropesSkipped = 0;
        /// Parts whose library number this build has no builder for (left out of the world).
        int partsUnbuildable = 0;
        int total() const { return partsSkipped + jointsSkipped + ropesSkipped; }
    };
    /// Restores a captured project, keeping the parts it still contains. Every record passes
    /// SimulationLimits first; the answer (also kept in `lastLoad`) counts those refused.
    LoadReport LoadSave(const std::shared_ptr<WorldData>& worldData);
    /// The report of the latest restore.
    LoadReport lastLoad;
    /// Freezes parts created by a restore at the end of the frame (after their initialisation).
    Task SetNewPlayStates(std::vector<Ref<Part>> parts);

    void OnLowMemory();
    void LogEvent(const std::string& /*e*/) {}

    /// The default environment: gravity 9.86, pressure 14.7, fade-out 200/250, water at -10.
    static EnvironmentData DefaultEnvironment();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~WorldController() override;

private:
    void SetupCollisionLayers();
    std::vector<Part*> parts_;  // creation order; null where a part left
    size_t partHoles_ = 0;
};

}  // namespace bw
