#pragma once
#include <memory>
#include <string>

namespace bw {

class PartsLibrary;
class Texture;
struct PartTemplate;
struct PartsCatagory;

/// One button of the library grid: a part (adds it, or shows its details) or a folder (opens
/// its category).
class PartButton {
public:
    std::string buttonText;
    std::shared_ptr<Texture> icon;
    bool iconShown = false;
    PartsLibrary* partsLibrary = nullptr;
    std::shared_ptr<PartTemplate> part;
    std::shared_ptr<PartsCatagory> catagory;

    void Setup(PartsLibrary* lib, std::shared_ptr<PartTemplate> p);
    void Setup(PartsLibrary* lib, std::shared_ptr<PartsCatagory> c);
    /// A part: hands it over for placing. A folder: shows its parts and the way back up.
    void Click();
    /// A part: shows its details.
    void InfoClick();
};

}  // namespace bw
