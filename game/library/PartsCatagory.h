#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Texture;
struct PartTemplate;

/// A folder of the parts library.
struct PartsCatagory {
    std::string Name;
    std::shared_ptr<Texture> Sprite;  ///< null: the button shows its first part's picture
    /// `Sprite`, or else the picture of its first offered part (drawn then).
    std::shared_ptr<Texture> Icon();
    std::vector<std::shared_ptr<PartTemplate>> AvailableParts;
    bool _Enabled = true;
};

}  // namespace bw
