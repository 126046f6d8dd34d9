#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class SlidingWindow;
class Texture;
struct PartTemplate;

/// The details view of a library part: picture, name and description, with an add button.
class PartDetailsUI : public Component {
public:
    /// The live view, or null.
    static PartDetailsUI* instance;

    Ref<SlidingWindow> slidingWindow;
    std::shared_ptr<Texture> screenShotImg;
    std::string titleText, descriptionText;
    /// The template shown.
    std::shared_ptr<PartTemplate> seePart;

    /// Shows the part's icon, name and description and slides in.
    void ShowDetails(std::shared_ptr<PartTemplate> p);
    /// Slides out and hands the part shown to the library's "Tap To Add".
    void AddPart();
    /// Slides out.
    void Close();

    void Awake() override;
    void OnDestroy() override;
    ~PartDetailsUI() override;
};

}  // namespace bw
