#pragma once
#include <cstdint>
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

/// What a vote arrow looks like: the player's own vote is drawn in the set colour.
struct VoteArrows {
    bool upSet = false, downSet = false;
    /// The arrows for `vote`.
    void Apply(ProjectVote vote);
};

/// One search result: the project's picture, texts, vote counts and arrows.
class DatabaseResultUI {
public:
    KVBuilderProject project;
    std::string titleText, descriptionText, viewCountText, authorText, upVotesText, downVotesText;
    VoteArrows arrows;
    bool updateRequiredObj = false;
    std::shared_ptr<Texture> downloadedSprite;

    /// Fills the row from `p`; a relative picture address is completed with the service's
    /// address and the picture is asked for.
    void Setup(const KVBuilderProject& p);
    /// Opens the project page for this row's project.
    void Click();

    /// Whether a project made with version text `gameversion` needs a newer program than
    /// `ours` (an unreadable number does not).
    static bool NeedsUpdate(const std::string& gameversion, float ours);
    /// Asks for a picture; `done` gets it (null when it could not be fetched or read).
    static void GetTexture(const std::string& url,
                           std::function<void(std::shared_ptr<Texture>)> done);
    /// A picture address as the service gave it, made absolute with its host.
    static std::string PictureAddress(const std::string& urlpicture);
};

/// The search page: a search text, the sort order (0: newest, 1: most voted) and pages of six.
class SearchDatabaseUI : public Component {
public:
    static SearchDatabaseUI* instance;
    static constexpr int kPageSize = 6;
    Ref<SlidingWindow> ourSlidingWindow;
    std::string searchInput;
    int searchOrder = 0;
    bool noResultsTxt = false;
    bool PagePrev = false, PageNext = false;
    std::vector<std::shared_ptr<DatabaseResultUI>> results;
    int32_t on_page = 1;
    int32_t total = 0;
    /// A search is on its way.
    bool searching = false;
    bool scrollToTop = false;

    void FreshSearch();
    void MoveResultPage(int m);
    void MoveToResulPage(int m);
    void Search();
    void SearchComplete(const RequestResult& r);
    void Inspect(const KVBuilderProject& p, std::shared_ptr<Texture> s);
    /// The page with its first search; closing brings the main controls back.
    void Open();
    void Close();
    bool shown() const;

    /// The search request's address (the text is encoded: it cannot change the request).
    std::string SearchAddress() const;

    SearchDatabaseUI();
    void Awake() override;
    void OnDestroy() override;
    ~SearchDatabaseUI() override;
};

}  // namespace bw
