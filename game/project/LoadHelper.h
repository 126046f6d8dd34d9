#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/tasks/Task.h"
#include "game/records/WorldData.h"

namespace bw {

class LoadFileRowUI;
class SlidingWindow;
class Texture;

/// The load panel: lists the saved projects as rows built one per frame, in the order the file
/// system gives them, and loads, deletes (after asking) and shares them. One per scene.
class LoadHelper : public Component {
public:
    /// The live panel, or null.
    static LoadHelper* instance;

    /// Builds one row object (with its LoadFileRowUI); the rows hang under `scrollRect`.
    Template loadRowPrefab;
    /// The list's content object, parent of the rows.
    Ref<Object> scrollRect;
    /// Scroll offset of the list in pixels from the top; the view follows and writes it back.
    float scroll = 0;
    /// Height of the list's content: row height × rows, set when the list is complete.
    float contentHeight = 0;
    Ref<SlidingWindow> slidingWindow;
    /// The current rows, in the order they were built.
    std::vector<Ref<LoadFileRowUI>> rows;
    /// The project file and picture waiting for the delete confirmation.
    std::string deleteThisFile, deleteThisImg;

    // Hooks of the online subsystem, which comes later (unset: a log line, nothing else).
    /// Whether a user is signed in.
    std::function<bool()> isLoggedIn;
    /// Starts the sign-in.
    std::function<void()> logUserIn;
    /// Sets the share panel up with a project file, its picture file and the shown picture,
    /// and slides it in.
    std::function<void(const std::string&, const std::string&, std::shared_ptr<Texture>)>
        shareOptions;
    /// Hands a decoded project to the delayed restore (unset: the simulation controls' LoadSave).
    std::function<void(std::shared_ptr<WorldData>)> loadSave;

    /// Rebuilds the list, one row per frame; a second call while building starts again.
    void Refresh();
    /// Rebuilds the whole list at once (the automation console; the panel uses `Refresh`).
    void RefreshNow();
    /// True while the list is being built.
    bool building() const { return building_; }
    /// Decodes `file`, closes the panel and hands the project to the delayed restore. A file
    /// that is missing or does not decode shows an alert instead and changes nothing.
    /// Returns the error text, empty when the project was handed over.
    std::string Load(const std::string& file);
    /// Keeps the two files and asks "Delete '<name>'? \nThis cannot be undone.".
    void DeleteRequest(const std::string& file, const std::string& picture);
    /// Deletes the kept project file and picture (each when present), then refreshes.
    void DeleteConfirm();
    /// Opens the share panel for a project.
    void ShowShareOptions(const std::string& file, const std::string& imgfile,
                          std::shared_ptr<Texture> sprite);

    /// The live rows (those not being destroyed).
    std::vector<LoadFileRowUI*> liveRows() const;

    /// Opens the panel: hides the main menu, slides the panel in and refreshes the list.
    void Open();
    /// Closes the panel and brings the main menu back.
    void Close();

    void Awake() override;
    void OnDestroy() override;
    ~LoadHelper() override;

private:
    Task BuildRows(std::vector<std::string> names);
    void ClearRows();
    void AddRow(const std::string& path);
    void FinishList();
    bool building_ = false;
};

}  // namespace bw
