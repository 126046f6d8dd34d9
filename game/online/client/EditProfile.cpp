/*
 * Renames the signed-in user in a chain of requests: Show copies the current name into the field,
 * UpdateProfile sends the edit, UpdateFinished fetches the profile again, and RefreshFinished
 * adopts the name from that reply and closes the editor. Each callback looks up the static
 * instance anew, because the component may be gone by the time the reply arrives.
 */
#include "game/online/client/EditProfile.h"

#include "engine/scene/Scene.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/ServerHandler.h"

namespace bw {

EditProfile* EditProfile::instance = nullptr;

// The first instance wins. A duplicate destroys its own object, and the checks in OnDestroy and
// the destructor stop it from clearing the pointer to the first.
void EditProfile::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void EditProfile::OnDestroy() {
    if (instance == this) instance = nullptr;
}

EditProfile::~EditProfile() {
    if (instance == this) instance = nullptr;
}

void EditProfile::Show() {
    auto* s = ServerHandler::instance;
    if (!s || !s->IsLoggedIn()) {
        shown = false;
        return;
    }
    textInput = s->loggedInProfile->Name;
    shown = true;
}

void EditProfile::UpdateProfile() {
    auto* s = ServerHandler::instance;
    if (!s || !s->IsLoggedIn()) return;
    const UserProfile& p = *s->loggedInProfile;
    // The email is sent back unchanged beside the new name.
    s->PatchForm(s->host + "/users/" + std::to_string(p.ID),
                 {{"user[name]", textInput}, {"user[email]", p.Email}}, [](const RequestResult& r) {
                     if (instance) instance->UpdateFinished(r);
                 });
}

void EditProfile::UpdateFinished(const RequestResult& r) {
    // A refused change is reported by the handler; the name shown stays the old one.
    if (!r.ok()) return;
    auto* s = ServerHandler::instance;
    if (!s) return;
    s->GETSecure(s->host + "/stats.xml", [](const RequestResult& reply) {
        if (instance) instance->RefreshFinished(reply);
    });
}

void EditProfile::RefreshFinished(const RequestResult& r) {
    // A failed or profile-less reply leaves the editor open with the typed text.
    if (!r.ok() || !r.reply.UserProfile) return;
    textInput = r.reply.UserProfile->Name;
    if (auto* s = ServerHandler::instance)
        s->ReportComposed(ReportKind::Feedback, "Username Changed To:{0}", {textInput});
    if (auto* pc = ProfileController::instance) pc->GetProfile();
    shown = false;
}

}  // namespace bw
