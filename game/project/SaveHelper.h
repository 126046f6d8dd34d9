#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Result.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/records/WorldData.h"

namespace bw {

class SlidingWindow;

/// The save panel: asks for a project name and writes the captured world as a project file with
/// a picture beside it. An existing name asks before it is replaced; a replacement that fails
/// keeps the old file and picture, and the player is told why.
class SaveHelper : public Component {
public:
    /// The live panel, or null.
    static SaveHelper* instance;

    /// The text the player typed as the project's name.
    std::string nameInput;
    /// The feedback line under the name field.
    std::string errorText;
    Ref<SlidingWindow> slidingWindow;
    /// Captures the world (unset: the simulation controls' GetDataNow).
    std::function<std::shared_ptr<WorldData>()> capture;
    /// Where writes stop on purpose, so tests can show what an interrupted save leaves.
    Files::FailPoint failPoint = Files::FailPoint::None;

    /// The save button: checks the name, then saves.
    void SaveCheck();
    /// Writes the project `fileName` (already cleaned) unless it exists, which asks instead.
    void Save(const std::string& fileName);
    /// Replaces the project named in the field with the current world.
    void Overwrite();

    /// Opens the panel with an empty name field and feedback line; hides the main menu.
    void Open();
    /// Closes the panel and brings the main menu back.
    void Close();

    /// The name a typed text saves under: spaces become "_", and so do path separators, so the
    /// text stays one name inside the saves folder; control characters are dropped.
    static std::string FileNameOf(const std::string& typed);
    /// The longest project name, in bytes of its file name: longer ones are refused with
    /// "File name is too long" (the file system takes 255 with every suffix we add).
    static constexpr size_t kMaxNameBytes = 200;

    /// What the last save or overwrite did: empty when it wrote the file, else the feedback or
    /// the alert the player saw (the automation console reports it).
    const std::string& lastOutcome() const { return lastOutcome_; }

    void Awake() override;
    void OnDestroy() override;
    ~SaveHelper() override;

private:
    /// Captures, encodes and writes the project atomically; on success takes the picture.
    Status Write(const std::string& fileName);
    void Failed(const std::string& why);
    Task TakePicture(std::string fileName);
    std::string lastOutcome_;
};

}  // namespace bw
