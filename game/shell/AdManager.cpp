#include "game/shell/AdManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

AdManager* AdManager::instance = nullptr;

AdManager* AdManager::Build(Scene& scene) {
    Object* o = scene.CreateObject("Ad Manager");
    return o->AddComponent<AdManager>();
}

void AdManager::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void AdManager::OnEnable() { AdsStart(); }

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

AdManager::~AdManager() {
    // The adverts go before the kit that made them.
    interstitial.reset();
    banner.reset();
    if (instance == this) instance = nullptr;
}

void AdManager::Note(const std::string& line) {
    eventLog.push_back(line);
    Log::Line(line);
}

void AdManager::AdsStart() {
    if (started || !kit) return;
    started = true;
    kit->Initialise(applicationId);
    RequestBanner();
    RequestInterstitial();
}

void AdManager::RequestBanner() {
    if (!kit) return;
    banner = kit->CreateBanner(bannerUnit);
    if (!banner) return;
    banner->Load();
    // A banner made while the main controls show comes up with them.
    if (bannerShown) banner->Show();
}

void AdManager::RequestInterstitial() {
    if (!kit) return;
    // The old advert may be the one whose closing asks for this: it goes after the new one is
    // in place, so its handler returns into nothing of its own.
    std::unique_ptr<AdInterstitial> old = std::move(interstitial);
    interstitial = kit->CreateInterstitial(interstitialUnit);
    if (interstitial) {
        ++interstitialsRequested;
        Ref<AdManager> self = this;
        AdInterstitial::Events e;
        e.loaded = [self] {
            if (self) self->Note("HandleAdLoaded event received");
        };
        e.failed = [self](const std::string& message) {
            if (self) self->Note("HandleFailedToReceiveAd event received with message: " + message);
        };
        e.opened = [self] {
            if (!self) return;
            ++self->interstitialsShown;
            self->Note("HandleAdOpened event received");
        };
        e.closed = [self] {
            if (!self) return;
            // A fresh advert loads after each showing.
            self->RequestInterstitial();
            self->Note("HandleAdClosed event received");
        };
        e.leavingApplication = [self] {
            if (self) self->Note("HandleAdLeavingApplication event received");
        };
        interstitial->SetEvents(std::move(e));
        interstitial->Load();
    }
    old.reset();
}

void AdManager::ShowAds() {
    bannerShown = true;
    if (banner) banner->Show();
}

void AdManager::HideAds() {
    bannerShown = false;
    if (banner) banner->Hide();
}

void AdManager::LoadInterstitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdManager::UseKit(std::unique_ptr<AdvertKit> k) {
    interstitial.reset();
    banner.reset();
    kit = std::move(k);
    started = false;
    AdsStart();
}

}  // namespace bw
