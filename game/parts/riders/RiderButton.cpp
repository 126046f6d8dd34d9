/*
 * Passes a seat's offer to the hooks the shell bound and remembers its owner, so a withdrawal by
 * another seat changes nothing.
 */
#include "game/parts/riders/RiderButton.h"

#include <utility>

namespace bw {

namespace {
const void* owner_ = nullptr;
std::string caption_;
}  // namespace

void RiderButton::Offer(const void* owner, const std::string& caption, std::function<void()> act) {
    owner_ = owner;
    caption_ = caption;
    if (setup) setup(caption, std::move(act));
}

void RiderButton::Withdraw(const void* owner) {
    if (owner_ != owner) return;
    // Only the owner is cleared; Caption still returns the last offer's text.
    owner_ = nullptr;
    if (hide) hide();
}

bool RiderButton::Showing() { return shown && shown(); }

const void* RiderButton::Owner() { return Showing() ? owner_ : nullptr; }

const std::string& RiderButton::Caption() { return caption_; }

}  // namespace bw
