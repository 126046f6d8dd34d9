#include "game/PanelEscape.h"

#include <functional>

#include "engine/scene/Scene.h"
#include "game/editor/ClickController.h"
#include "game/editor/PartSettings.h"
#include "game/library/PartDetailsUI.h"
#include "game/library/PartsLibrary.h"
#include "game/logic/ui/LogicUI.h"
#include "game/online/client/AchievementsUI.h"
#include "game/online/client/MyProjectsUI.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/ProjectPage.h"
#include "game/online/client/SearchDatabaseUI.h"
#include "game/online/client/ShareHelperUI.h"
#include "game/online/client/UserTermsUI.h"
#include "game/project/LoadHelper.h"
#include "game/project/SaveHelper.h"
#include "game/shell/EscapeCloser.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

// The panel's Close, looked up again at the press: the panel may have been rebuilt since.
template <class Panel>
void CloseWith(SlidingWindow* window, void (Panel::*close)()) {
    if (!window) return;
    window->escapeClose = [close] {
        if (Panel* p = Panel::instance) (p->*close)();
    };
}

}  // namespace

void WirePanelEscape(Scene& /*scene*/) {
    if (auto* lib = PartsLibrary::instance; lib && lib->slidingWindow)
        lib->slidingWindow->escapeClose = [] {
            if (auto* l = PartsLibrary::instance; l && l->slidingWindow)
                l->slidingWindow->SlideOut();
        };
    if (auto* d = PartDetailsUI::instance) CloseWith(d->slidingWindow.get(), &PartDetailsUI::Close);
    if (auto* s = SaveHelper::instance) CloseWith(s->slidingWindow.get(), &SaveHelper::Close);
    if (auto* l = LoadHelper::instance) CloseWith(l->slidingWindow.get(), &LoadHelper::Close);
    if (auto* s = SearchDatabaseUI::instance)
        CloseWith(s->ourSlidingWindow.get(), &SearchDatabaseUI::Close);
    if (auto* p = ProjectInspectUI::instance)
        CloseWith(p->ourSlidingWindow.get(), &ProjectInspectUI::Close);
    if (auto* m = MyProjectsUI::instance)
        CloseWith(m->ourSlidingWindow.get(), &MyProjectsUI::Close);
    if (auto* s = ShareHelperUI::instance)
        CloseWith(s->ourSlidingWindow.get(), &ShareHelperUI::Close);
    if (auto* u = UploadHelperUI::instance)
        CloseWith(u->ourSlidingWindow.get(), &UploadHelperUI::Close);
    // The account page offers no Close while signing in is required: neither does Escape.
    if (auto* p = ProfileController::instance; p && p->ourWindow)
        p->ourWindow->escapeClose = [] {
            if (auto* pc = ProfileController::instance; pc && pc->closeObj) pc->Close();
        };
    // The achievements page draws its own Close, which slides the page out.
    if (auto* a = AchievementsUI::instance)
        if (auto* w = a->object()->GetComponent<SlidingWindow>())
            w->escapeClose = [] {
                if (auto* page = AchievementsUI::instance)
                    if (auto* pw = page->object()->GetComponent<SlidingWindow>()) pw->SlideOut();
            };
    // The small part panel has no Close: a tap on empty space closes it, and so does Escape.
    if (auto* ps = PartSettings::instance; ps && ps->slidingWindow)
        ps->slidingWindow->escapeClose = [] {
            if (auto* cc = ClickController::instance)
                cc->OpenSettings(nullptr);
            else
                PartSettings::Open(nullptr);
        };
    if (auto* closer = EscapeCloser::instance) {
        closer->pages.push_back([] {
            auto* logic = LogicUI::instance;
            if (!logic || !logic->shown()) return false;
            logic->Close();
            return true;
        });
        // The user policy is drawn in place of the account page: its Close goes back to that
        // page, which stays open.
        closer->pages.push_back([] {
            auto* terms = UserTermsUI::instance;
            if (!terms || !terms->shown) return false;
            terms->shown = false;
            return true;
        });
    }
}

}  // namespace bw
