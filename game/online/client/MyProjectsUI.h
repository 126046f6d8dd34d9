#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/APIReturn.h"

namespace bw {

class SlidingWindow;
class Texture;
struct RequestResult;

/// One of the player's published projects, with its removal.
class MyProjectRow {
public:
    KVBuilderProject project;
    std::string titleText, descriptionText, viewsText, upVotesText, downVotesText;
    std::shared_ptr<Texture> downloadedSprite;

    void Setup(const KVBuilderProject& p);
    /// Asks "Remove this so others can no longer download it?  This cannot be undone!".
    void UnPublish();
    void DoDelete();
    void RefreshFiles(const RequestResult& r);
};

/// The page of the player's own published projects.
class MyProjectsUI : public Component {
public:
    static MyProjectsUI* instance;
    Ref<SlidingWindow> ourSlidingWindow;
    std::vector<std::shared_ptr<MyProjectRow>> rows;
    std::string statusText;
    bool statusShown = false;
    /// Row layout, for the content area's size: the lower offset is −(row + spacing) × rows.
    float rowHeight = 90, spacing = 6;
    float contentLower = 0, contentUpper = 0;
    bool scrollToTop = false;
    /// Holds the editor's pointer input off while the page is open (who, on/off).
    std::function<void(const void*, bool)> suppressInputs;

    void Refresh();
    void RefreshProjects(const RequestResult& r);
    void Open();
    void Close();
    bool shown() const;

    MyProjectsUI();
    void Awake() override;
    void OnDestroy() override;
    ~MyProjectsUI() override;
};

}  // namespace bw
