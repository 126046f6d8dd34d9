#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/tutorials/Tutorial.h"

namespace bw {

class SlidingWindow;
class Texture;

/// The examples window: one row per shipped example with its title and description; a press
/// loads that project.
class ExamplesHelperUI : public Component {
public:
    /// The live list, or null.
    static ExamplesHelperUI* instance;

    Ref<SlidingWindow> ourSlidingWindow;
    std::vector<ExampleReference> Examples;
    /// Where the rows go.
    Ref<Object> ourRect;

    /// One row per example, in order (once).
    void Fill();
    void Open();
    /// Reads the example's project; the window goes and the project is loaded. A file that
    /// cannot be read tells the player why and changes nothing. Returns why (empty: loaded).
    std::string LoadExample(const ExampleReference& e);
    /// The picture of the i-th example (read from the data folder when the rows are made);
    /// null when it has none.
    const std::shared_ptr<Texture>& picture(size_t i) const;
    /// The example of that title or file name, or null.
    const ExampleReference* Find(const std::string& name) const;

    void Awake() override;
    void OnDestroy() override;
    ~ExamplesHelperUI() override;

private:
    bool filled_ = false;
    std::vector<std::shared_ptr<Texture>> pictures_;
};

}  // namespace bw
