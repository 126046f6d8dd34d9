#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// Where projects, their pictures, downloads and the shipped examples live (P = persistent data
/// folder, A = read-only data folder). One per scene, on the world object.
class ProjectPaths : public Component {
public:
    /// The live paths, or null.
    static ProjectPaths* instance;

    std::string saves_folder_name = "/saved_projects/";
    std::string downloads_folder_name = "/downloaded_projects/";
    /// The persistent data folder P and the read-only data folder A (from Paths unless set).
    std::string persistentPath, builtInDataPath;
    /// Whether pictures are written relative to P (Android) for `GetShortImagePath`.
    bool shortImagePaths = false;

    /// Creates P and the saves and downloads folders with their picture folders.
    void CheckDirectories();
    /// Deletes what writes cut short by a crash left behind ("*.tmp" in the project and picture
    /// folders); answers how many files went. Runs once when the game starts.
    int RemoveStaleTemporaries();
    void CheckForDir(const std::string& name);
    std::string GetSavesPath() const;
    std::string GetFilePath(const std::string& name) const;
    std::string GetImagePath(const std::string& name) const;
    std::string GetShortImagePath(const std::string& name) const;
    /// The local address of a project's picture for the web request facility.
    std::string GetImage(const std::string& name) const;
    std::string GetBuiltInPath(const std::string& name) const;
    std::string GetDownloadedFilePath(int d) const;
    std::string GetDownloadedImagePath(int d) const;
    static std::string ResolvePath(const std::string& start, const std::string& finish) {
        return start + finish;
    }
    /// Removes every ".kvb" and replaces every space with "_".
    static std::string CleanName(const std::string& name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~ProjectPaths() override;
};

}  // namespace bw
