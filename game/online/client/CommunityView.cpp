/*
 * Draws whichever community window is open, afresh each frame, from the fields of the UI objects
 * it is given. CommunityView::OnGUI picks one page through the static instances and hands it to
 * that page's function. The page functions share a pattern: while drawing they only note in locals
 * which button was pressed, and after ImGui::End they call the matching method of the UI object.
 * Those methods may therefore change rows or switch pages without disturbing a half-drawn window
 * or a running loop.
 */
#include <imgui.h>

#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/ImageCache.h"
#include "game/online/client/CommunityViews.h"
#include "game/online/client/MyProjectsUI.h"
#include "game/online/client/ProjectPage.h"
#include "game/online/client/SearchDatabaseUI.h"
#include "game/online/client/ShareHelperUI.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

// The "##" prefix hides the label, so the name serves purely as ImGui's ID and must be unique
// within its window. A width of -1 stretches the field to the right edge. For a single line the
// result means Enter was pressed; SearchPage starts a search on it, while UploadPage ignores it.
bool Input(const char* name, std::string& text, bool multiline = false, float width = -1) {
    ImGui::SetNextItemWidth(width);
    std::string id = std::string("##") + name;
    bool enter =
        multiline ? ui::InputStringMultiline(id.c_str(), text, {-1, ImGui::GetTextLineHeight() * 4})
                  : ui::InputString(id.c_str(), text, ImGuiInputTextFlags_EnterReturnsTrue);
    ui::Named(name, false);
    return enter;
}

// ImGui derives the button's ID from the translated caption, so equal captions in one window need
// a PushID around them, as the row loops do. The separate name stays the same in every language.
bool Button(const char* caption, const std::string& name) {
    return ui::Named(name, ImGui::Button(Tr(caption).c_str()));
}

constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

// Without a texture, or with an ID of 0, an empty box of the same size is laid out, so the text
// beside it doesn't jump once the picture arrives. The shape is 4:3: a side of 96 gives 96 by 72.
// The swapped V coordinates flip the image vertically.
void Picture(const std::shared_ptr<Texture>& t, float side) {
    unsigned id = t ? ImageCache::Shared().Id(t) : 0;
    if (id)
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), {side, side * 0.75f},
                     {0, 1}, {1, 0});
    else
        ImGui::Dummy({side, side * 0.75f});
}

// The vote counts with their arrows; the player's own vote is drawn highlighted.
void Votes(const VoteArrows& a, const std::string& up, const std::string& down) {
    ImVec4 set{0.35f, 0.85f, 0.35f, 1}, off{0.65f, 0.65f, 0.65f, 1}, setDown{0.9f, 0.4f, 0.3f, 1};
    ImGui::TextColored(a.upSet ? set : off, "^ %s", up.c_str());
    ImGui::SameLine();
    ImGui::TextColored(a.downSet ? setDown : off, "v %s", down.c_str());
}

// UserData can be null; the author is then empty and the page shows by ''.
std::string Author(const KVBuilderProject& p) { return p.UserData ? p.UserData->Name : ""; }

// Must be called right before Begin, since ImGui applies these settings to the next window. The
// 0.5 pivot puts the window's middle on the screen's middle. Width follows the font, so 40 at font
// size 20 is 800 pixels; a height fraction of 0 lets the window fit its content.
void Centered(float widthFonts, float heightFraction) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {0.5f, 0.5f});
    ImGui::SetNextWindowSize({ImGui::GetFontSize() * widthFonts,
                              heightFraction > 0 ? io.DisplaySize.y * heightFraction : 0},
                             ImGuiCond_Always);
}

void SearchPage(SearchDatabaseUI& s) {
    Centered(40, 0.8f);
    // ImGui takes the window's identity from the part after "###", so a translated title still
    // refers to the same window.
    ImGui::Begin((Tr("Community Projects") + "###SearchPanel").c_str(), nullptr, kFixed);
    ui::NamedWindow("Search Panel");
    bool go = Input("Search Field", s.searchInput, false, ImGui::GetFontSize() * 24);
    ImGui::SameLine();
    // The button has to stand left of the ||: with go first, pressing Enter would short-circuit
    // the call and the button would not be drawn that frame.
    go = Button("Search", "Search Button") || go;
    ImGui::SameLine();
    bool close = Button("Close", "Search Close");
    // The radio buttons write to a copy, so a changed order can be told from a click on the one
    // already chosen, which starts no new search.
    int order = s.searchOrder;
    ui::Named("Sort Newest", ImGui::RadioButton(Tr("Newest").c_str(), &order, 0));
    ImGui::SameLine();
    ui::Named("Sort Votes", ImGui::RadioButton(Tr("Most Votes").c_str(), &order, 1));
    bool reorder = order != s.searchOrder;
    s.searchOrder = order;
    ImGui::Separator();
    int move = 0;
    // Points into s.results, which is sound because nothing changes that list before the click is
    // handled below.
    const std::shared_ptr<DatabaseResultUI>* clicked = nullptr;
    // The negative height leaves room under the list for the page buttons, so they stay put while
    // the results scroll.
    ImGui::BeginChild("##results", {0, -ImGui::GetFrameHeightWithSpacing() * 1.4f});
    // A one-time request: it must be handled inside the child, because SetScrollY acts on the
    // current window, and is cleared so the player can scroll afterwards.
    if (s.scrollToTop) {
        ImGui::SetScrollY(0);
        s.scrollToTop = false;
    }
    if (s.searching) ImGui::TextDisabled("%s", Tr("Loading...").c_str());
    if (s.noResultsTxt) {
        ImGui::TextUnformatted(Tr("No projects found").c_str());
        ui::Named("Search No Results", false);
    }
    int n = 0;
    for (const auto& r : s.results) {
        // Rows count from 1, matching names such as "Result Open 1". The pushed ID keeps the
        // identical Open captions apart.
        ImGui::PushID(++n);
        ImGui::BeginGroup();
        Picture(r->downloadedSprite, ImGui::GetFontSize() * 6);
        ImGui::SameLine();
        ImGui::BeginGroup();
        ImGui::TextUnformatted(r->titleText.c_str());
        ImGui::TextDisabled("%s",
                            PhraseCollector::Compose("by '{0}'", {Author(r->project)}).c_str());
        ImGui::TextDisabled("%s",
                            PhraseCollector::Compose("{0} views", {r->project.viewcount}).c_str());
        Votes(r->arrows, r->upVotesText, r->downVotesText);
        if (r->updateRequiredObj)
            ImGui::TextColored({1, 0.7f, 0.2f, 1}, "%s", Tr("Update Required").c_str());
        if (Button("Open", "Result Open " + std::to_string(n))) clicked = &r;
        ImGui::EndGroup();
        ImGui::EndGroup();
        // Named after the outer group is closed, when ImGui's last item is the whole row rather
        // than its button.
        ui::Named("Result Row " + std::to_string(n), false);
        ImGui::Separator();
        ImGui::PopID();
    }
    ImGui::EndChild();
    if (s.PagePrev) {
        if (Button("Previous", "Page Previous")) move = -1;
        ImGui::SameLine();
    }
    ImGui::Text("%s", PhraseCollector::Compose("Page {0}", {std::to_string(s.on_page)}).c_str());
    if (s.PageNext) {
        ImGui::SameLine();
        if (Button("Next", "Page Next")) move = 1;
    }
    ImGui::End();
    // At most one action runs per frame, and opening a row comes first. Holding a shared_ptr copy
    // keeps the row alive through Click even if the list drops it.
    if (clicked) {
        auto row = *clicked;  // the search may replace the rows
        row->Click();
    } else if (go || reorder) {
        s.FreshSearch();
    } else if (move) {
        s.MoveResultPage(move);
    } else if (close) {
        s.Close();
    }
}

// Which controls appear depends on the flags kept in the UI object: interactPanel gates
// downloading, playing, voting and sharing as a group, while downloadBtnObj and playBtnObj each
// gate their own button.
void ProjectPage(ProjectInspectUI& p) {
    Centered(30, 0);
    ImGui::Begin((Tr("Project") + "###ProjectPanel").c_str(), nullptr, kFixed);
    ui::NamedWindow("Project Panel");
    Picture(p.screenShot, ImGui::GetFontSize() * 12);
    ImGui::TextUnformatted(p.titleText.c_str());
    ImGui::TextDisabled("%s", PhraseCollector::Compose("by '{0}'", {Author(p.project)}).c_str());
    // A wrap position of 0 breaks long descriptions at the window's edge; every push needs its pop
    // before End.
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(p.descriptionText.c_str());
    ImGui::PopTextWrapPos();
    ImGui::TextDisabled("%s",
                        PhraseCollector::Compose("{0} downloads", {p.project.viewcount}).c_str());
    Votes(p.arrows, p.upVotesText, p.downVotesText);
    enum class Act { None, Down, Play, Up, DownVote, Share, Close } act = Act::None;
    if (p.updateRequiredPanel) {
        ImGui::PushTextWrapPos(0);
        ImGui::TextColored({1, 0.7f, 0.2f, 1}, "%s",
                           Tr("This project needs a newer version of the game.").c_str());
        ImGui::PopTextWrapPos();
        ui::Named("Project Update Required", false);
    }
    if (p.interactPanel) {
        if (p.downloadBtnObj && Button("Download", "Project Download")) act = Act::Down;
        if (p.playBtnObj && Button("Play", "Project Play")) act = Act::Play;
        ImGui::SameLine();
        if (Button("Vote Up", "Project Vote Up")) act = Act::Up;
        ImGui::SameLine();
        if (Button("Vote Down", "Project Vote Down")) act = Act::DownVote;
        ImGui::SameLine();
        if (Button("Share", "Project Share")) act = Act::Share;
    }
    // Drawn outside the conditions above, so the player can leave the page even when an update is
    // required or interaction is off.
    if (Button("Back", "Project Close")) act = Act::Close;
    ImGui::End();
    // Runs after End, so a method that hides this page or opens another finds ImGui's window stack
    // balanced.
    switch (act) {
        case Act::Down:
            p.Download();
            break;
        case Act::Play:
            p.Play();
            break;
        case Act::Up:
            p.UpVote();
            break;
        case Act::DownVote:
            p.DownVote();
            break;
        case Act::Share:
            p.ShareProjectToFB();
            break;
        case Act::Close:
            p.Close();
            break;
        case Act::None:
            break;
    }
}

void OwnProjectsPage(MyProjectsUI& m) {
    Centered(36, 0.75f);
    ImGui::Begin((Tr("My Projects") + "###MyProjectsPanel").c_str(), nullptr, kFixed);
    ui::NamedWindow("My Projects Panel");
    bool close = Button("Close", "My Projects Close");
    ImGui::Separator();
    ImGui::BeginChild("##own");
    if (m.scrollToTop) {
        ImGui::SetScrollY(0);
        m.scrollToTop = false;
    }
    if (m.statusShown) {
        // statusText is translated as it is drawn, so the field has to hold the English phrase.
        ImGui::TextUnformatted(Tr(m.statusText).c_str());
        ui::Named("My Projects Status", false);
    }
    // Owns a reference to the chosen row, and UnPublish waits until the loop is over: m.rows can
    // then change without breaking the iteration or freeing the row in mid-call.
    std::shared_ptr<MyProjectRow> remove;
    int n = 0;
    for (const auto& r : m.rows) {
        ImGui::PushID(++n);
        Picture(r->downloadedSprite, ImGui::GetFontSize() * 5);
        ImGui::SameLine();
        ImGui::BeginGroup();
        ImGui::TextUnformatted(r->titleText.c_str());
        ImGui::TextDisabled("%s",
                            PhraseCollector::Compose("{0} Views", {r->project.viewcount}).c_str());
        ImGui::TextDisabled("^ %s  v %s", r->upVotesText.c_str(), r->downVotesText.c_str());
        if (Button("Remove", "My Project Remove " + std::to_string(n))) remove = r;
        ImGui::EndGroup();
        ui::Named("My Project Row " + std::to_string(n), false);
        ImGui::Separator();
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::End();
    if (remove) remove->UnPublish();
    if (close) m.Close();
}

// Offers a preview with two choices; if both were ever reported in one frame, publishing would win
// over closing.
void SharePage(ShareHelperUI& s) {
    Centered(22, 0);
    ImGui::Begin((Tr("Share") + "###SharePanel").c_str(), nullptr, kFixed);
    ui::NamedWindow("Share Panel");
    Picture(s.previewImage, ImGui::GetFontSize() * 12);
    bool publish = Button("Publish", "Share Publish");
    ImGui::SameLine();
    bool close = Button("Close", "Share Close");
    ImGui::End();
    if (publish)
        s.PublishStart();
    else if (close)
        s.Close();
}

// The fields are edited in place, so titleInput and descriptionInput already hold this frame's
// text when DoPublishAttempt is called. Enter in the title does not publish; that takes the
// button.
void UploadPage(UploadHelperUI& u) {
    Centered(26, 0);
    ImGui::Begin((Tr("Publish") + "###UploadPanel").c_str(), nullptr, kFixed);
    ui::NamedWindow("Upload Panel");
    Picture(u.previewImage, ImGui::GetFontSize() * 8);
    ImGui::TextUnformatted(Tr("Title").c_str());
    Input("Upload Title", u.titleInput);
    ImGui::TextUnformatted(Tr("Description").c_str());
    Input("Upload Description", u.descriptionInput, true);
    bool go = Button("Publish", "Upload Publish");
    ImGui::SameLine();
    bool close = Button("Close", "Upload Close");
    ImGui::End();
    if (go)
        u.DoPublishAttempt();
    else if (close)
        u.Close();
}

}  // namespace

// The returns leave the pages further down undrawn but don't touch their shown state. With both
// the project page and the search shown, the project is drawn alone, and the search reappears once
// the project is hidden. A null instance is passed over.
void CommunityView::OnGUI() {
    // One page at a time, the front-most first.
    if (auto* u = UploadHelperUI::instance; u && u->shown()) return UploadPage(*u);
    if (auto* s = ShareHelperUI::instance; s && s->shown()) return SharePage(*s);
    if (auto* p = ProjectInspectUI::instance; p && p->shown()) return ProjectPage(*p);
    if (auto* m = MyProjectsUI::instance; m && m->shown()) return OwnProjectsPage(*m);
    if (auto* s = SearchDatabaseUI::instance; s && s->shown()) return SearchPage(*s);
}

}  // namespace bw
