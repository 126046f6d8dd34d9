/*
 * Fetches the policy page from the service and turns its sections into plain text. Show starts the
 * request while no policy has arrived, PolicyReturned receives the reply, and PageText builds the
 * text, passing each piece through Collapse.
 */
#include "game/online/client/UserTermsUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/online/client/ServerHandler.h"

namespace bw {

UserTermsUI* UserTermsUI::instance = nullptr;

void UserTermsUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void UserTermsUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

UserTermsUI::~UserTermsUI() {
    if (instance == this) instance = nullptr;
}

void UserTermsUI::Show() {
    shown = true;
    if (!recievedTerms) GetTerms();
}

void UserTermsUI::GetTerms() {
    auto* s = ServerHandler::instance;
    if (!s) return;
    // The completion goes through the static pointer, so a reply that outlives this component is
    // dropped.
    s->GETSecure(s->host + "/kvb_privacy_policy.xml", [](const RequestResult& r) {
        if (instance) instance->PolicyReturned(r);
    });
}

std::string UserTermsUI::Collapse(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\t' && c != '\n') out += c;
    auto replaceAll = [](std::string& t, const std::string& from, const std::string& to) {
        std::string r;
        size_t i = 0;
        while (i < t.size()) {
            // Near the end fewer characters remain than the pattern holds, which compares as
            // unequal, so nothing past the string is read.
            if (t.compare(i, from.size(), from) == 0) {
                r += to;
                i += from.size();
            } else {
                r += t[i++];
            }
        }
        t = r;
    };
    // Each pass scans once without revisiting what it wrote: twenty spaces become ten and then
    // one, while six become three and stay three.
    replaceAll(out, "  ", " ");
    replaceAll(out, std::string(10, ' '), " ");
    return out;
}

std::string UserTermsUI::PageText(const UserPolicy& p) {
    std::string out;
    if (!p.UserPolicySectionList) return out;
    for (const UserPolicySection& sec : *p.UserPolicySectionList) {
        if (!sec.heavy.empty()) out += Collapse(sec.heavy) + "\n\n";
        if (!sec.light.empty()) out += Collapse(sec.light) + "\n\n";
    }
    return out;
}

void UserTermsUI::PolicyReturned(const RequestResult& r) {
    // Asked again next time when this one did not arrive.
    if (!r.ok() || !r.reply.UserPolicy) return;
    // Set only once a policy is in hand, since this flag stops Show from asking again.
    recievedTerms = true;
    text += PageText(*r.reply.UserPolicy);
    Log::Line(r.reply.UserPolicy->title);
}

}  // namespace bw
