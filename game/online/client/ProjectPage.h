#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/APIReturn.h"
#include "game/online/client/SearchDatabaseUI.h"

namespace bw {

class SlidingWindow;
class Texture;
struct RequestResult;

/// The page of one community project: picture, texts, votes, Download (or Play once the file is
/// here) and sharing; an update-required notice instead of the controls for a newer project.
class ProjectInspectUI : public Component {
public:
    static ProjectInspectUI* instance;
    Ref<SlidingWindow> ourSlidingWindow;
    KVBuilderProject project;
    std::shared_ptr<Texture> screenShot;
    std::string titleText, descriptionText, viewCountText, authorText, upVotesText, downVotesText;
    VoteArrows arrows;
    bool downloadBtnObj = false, playBtnObj = false;
    bool interactPanel = false, updateRequiredPanel = false;

    void Setup(const KVBuilderProject& p, std::shared_ptr<Texture> downloadedSprite);
    void RefreshVoteArrows(const KVBuilderProject& p);
    /// Plays the downloaded copy; a copy that does not decode is reported and the world kept.
    /// Returns the reason it could not, empty when the project is on its way into the world.
    std::string Play();
    void Download();
    void UpVote();
    void DownVote();
    void VotesChanged(const RequestResult& r);
    void ShareProjectToFB();
    /// Back to the search page.
    void Close();
    bool shown() const;

    ProjectInspectUI();
    void Awake() override;
    void OnDestroy() override;
    ~ProjectInspectUI() override;

private:
    void Vote(const char* which);
};

}  // namespace bw
