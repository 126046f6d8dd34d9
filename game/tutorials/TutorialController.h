#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/tutorials/Tutorial.h"

namespace bw {

/// The ordered list of tutorials; the first is the initial tutorial a newcomer is offered.
/// One per scene.
class TutorialController : public Component {
public:
    /// The live controller, or null.
    static TutorialController* instance;
    /// The settings key set to 1 once the first tutorial has been completed.
    static constexpr const char* kInitialTutorialKey = "Initial Tutorial";
    /// The question of the first-run offer.
    static constexpr const char* kOffer = "New here? Take the first tutorial and build a cart.";

    std::vector<Tutorial> Tutorials;

    /// The tutorial after `current` in `Tutorials`; null when it is the last or not listed.
    const Tutorial* GetNext(const Tutorial& current) const;
    /// The tutorial of that name, or null.
    const Tutorial* Find(const std::string& name) const;
    /// Whether `t` is the first of the list (the one that stores "Initial Tutorial").
    bool IsInitial(const Tutorial& t) const;
    /// First run: with no "Initial Tutorial" stored, asks once whether to take the first
    /// tutorial (the answer is remembered as 0 until it is completed). True when it asked.
    bool OfferInitialTutorial();

    void Awake() override;
    void OnDestroy() override;
    ~TutorialController() override;
};

}  // namespace bw
