/*
 * Works out where project files and their screenshots live, creates those folders and clears what
 * interrupted saves left behind. One object at a time is the shared instance: Awake claims that
 * role and fills in the base paths, which Start then needs for its cleaning.
 */
#include "game/project/ProjectPaths.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

ProjectPaths* ProjectPaths::instance = nullptr;

void ProjectPaths::Awake() {
    // A second object destroys itself and returns before its paths are set, leaving the first in
    // charge.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    // Only empty paths are filled, so one set beforehand is kept.
    if (persistentPath.empty()) persistentPath = Paths::persistentDataPath();
    if (builtInDataPath.empty()) builtInDataPath = Paths::dataPath();
}

void ProjectPaths::Start() { RemoveStaleTemporaries(); }

int ProjectPaths::RemoveStaleTemporaries() {
    int removed = 0;
    for (const std::string& folder :
         {saves_folder_name, saves_folder_name + "screen_shots/", downloads_folder_name,
          downloads_folder_name + "screen_shots/"})
        removed += Files::RemoveStaleTemporaries(persistentPath + folder);
    if (removed > 0)
        Log::Line("Removed " + std::to_string(removed) +
                  " unfinished files of an interrupted save");
    return removed;
}

void ProjectPaths::OnDestroy() {
    // A duplicate fails this test, so its destruction does not clear the first object's pointer.
    if (instance == this) instance = nullptr;
}

ProjectPaths::~ProjectPaths() {
    if (instance == this) instance = nullptr;
}

std::string ProjectPaths::CleanName(const std::string& name) {
    std::string out = name;
    // Searching from the start each time also catches an extension formed by an erase: "a.k.kvbvb"
    // becomes "a.kvb", then "a".
    for (size_t at; (at = out.find(".kvb")) != std::string::npos;) out.erase(at, 4);
    for (char& c : out)
        if (c == ' ') c = '_';
    return out;
}

void ProjectPaths::CheckForDir(const std::string& name) {
    std::string path = persistentPath + name;
    if (Files::IsDirectory(path)) return;
    if (auto s = Files::CreateDirectory(path); !s)
        Log::Line("Cannot create " + path + ": " + s.error);
}

void ProjectPaths::CheckDirectories() {
    // The base folder comes first, and each folder before its screen_shots, so that a parent
    // exists when its child is created.
    if (!Files::IsDirectory(persistentPath)) Files::CreateDirectory(persistentPath);
    CheckForDir(saves_folder_name);
    CheckForDir(saves_folder_name + "screen_shots/");
    CheckForDir(downloads_folder_name);
    CheckForDir(downloads_folder_name + "screen_shots/");
}

std::string ProjectPaths::GetSavesPath() const { return persistentPath + saves_folder_name; }

std::string ProjectPaths::GetFilePath(const std::string& name) const {
    // No separator is added, so saves_folder_name must end in a slash.
    return persistentPath + saves_folder_name + CleanName(name) + ".kvb";
}

std::string ProjectPaths::GetImagePath(const std::string& name) const {
    return persistentPath + saves_folder_name + "screen_shots/" + CleanName(name) + ".png";
}

std::string ProjectPaths::GetShortImagePath(const std::string& name) const {
    std::string full = GetImagePath(name);
    // Cutting off persistentPath leaves a path that starts with saves_folder_name.
    return shortImagePaths ? full.substr(persistentPath.size()) : full;
}

std::string ProjectPaths::GetImage(const std::string& name) const {
    return "file://" + GetImagePath(name);
}

std::string ProjectPaths::GetBuiltInPath(const std::string& name) const {
    return builtInDataPath + "/Examples/Files/" + CleanName(name) + ".kvb";
}

std::string ProjectPaths::GetDownloadedFilePath(int d) const {
    return persistentPath + downloads_folder_name + std::to_string(d) + ".kvb";
}

std::string ProjectPaths::GetDownloadedImagePath(int d) const {
    return persistentPath + downloads_folder_name + "/screen_shots/" + std::to_string(d) + ".png";
}

}  // namespace bw
