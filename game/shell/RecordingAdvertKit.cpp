/*
 * Stands in for an advert service by counting calls in a shared Record instead of drawing
 * anything. Adverts and kit hold the Record by shared_ptr, so it outlives whichever goes first. An
 * interstitial becomes loaded at once, or waits in `pending` until FinishLoads when `loadAtOnce`
 * is off; Show then puts it in `onScreen` until CloseShown takes it off.
 */
#include "game/shell/RecordingAdvertKit.h"

#include <algorithm>

namespace bw {

namespace {

class RecordedBanner : public AdBanner {
public:
    explicit RecordedBanner(std::shared_ptr<RecordingAdvertKit::Record> r) : r_(std::move(r)) {}
    void Load() override { ++r_->bannerLoads; }
    void Show() override {
        ++r_->bannerShows;
        r_->bannerVisible = true;
    }
    void Hide() override {
        ++r_->bannerHides;
        r_->bannerVisible = false;
    }
    ~RecordedBanner() override { r_->bannerVisible = false; }

private:
    std::shared_ptr<RecordingAdvertKit::Record> r_;
};

}  // namespace

class RecordedInterstitial : public AdInterstitial {
public:
    RecordedInterstitial(std::shared_ptr<RecordingAdvertKit::Record> r, RecordingAdvertKit& kit)
        : r_(std::move(r)), kit_(&kit) {}
    ~RecordedInterstitial() override {
        // The Record lists interstitials by plain pointer, so a dying one must leave both places,
        // or FinishLoads and CloseShown would call a destroyed object.
        Forget();
        if (r_->onScreen == this) r_->onScreen = nullptr;
    }
    void SetEvents(Events e) override { events = std::move(e); }
    void Load() override {
        ++r_->interstitialLoads;
        if (!kit_->failNextLoad.empty()) {
            std::string why = kit_->failNextLoad;
            // The message serves one load. It is emptied before the handler runs, so a handler
            // that calls Load again gets an ordinary load.
            kit_->failNextLoad.clear();
            if (auto f = events.failed) f(why);
            return;
        }
        if (kit_->loadAtOnce) {
            Loaded();
            return;
        }
        if (std::find(r_->pending.begin(), r_->pending.end(), this) == r_->pending.end())
            r_->pending.push_back(this);
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        ++r_->interstitialShows;
        // One load pays for one Show: a second Show without another Load returns above, uncounted.
        loaded_ = false;
        r_->onScreen = this;
        if (auto f = events.opened) f();
    }
    void Loaded() {
        Forget();
        loaded_ = true;
        if (auto f = events.loaded) f();
    }
    Events events;

private:
    void Forget() { std::erase(r_->pending, this); }
    std::shared_ptr<RecordingAdvertKit::Record> r_;
    RecordingAdvertKit* kit_;
    bool loaded_ = false;
};

void RecordingAdvertKit::Initialise(const std::string& applicationId) {
    ++record->initialised;
    record->applicationId = applicationId;
}

std::unique_ptr<AdBanner> RecordingAdvertKit::CreateBanner(const std::string&) {
    ++record->bannersMade;
    return std::make_unique<RecordedBanner>(record);
}

std::unique_ptr<AdInterstitial> RecordingAdvertKit::CreateInterstitial(const std::string&) {
    ++record->interstitialsMade;
    return std::make_unique<RecordedInterstitial>(record, *this);
}

void RecordingAdvertKit::FinishLoads(Record& r) {
    // Loaded takes its advert off `r.pending`, so the loop has to walk a copy.
    auto pending = r.pending;
    for (auto* ad : pending) ad->Loaded();
}

void RecordingAdvertKit::CloseShown(Record& r) {
    RecordedInterstitial* ad = r.onScreen;
    if (!ad) return;
    r.onScreen = nullptr;
    // The handler may replace (and so destroy) this advert: nothing touches it afterwards.
    if (auto f = ad->events.closed) f();
}

}  // namespace bw
