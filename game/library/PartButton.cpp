/*
 * Fills a library button from either a part or a folder and turns its clicks into calls on the
 * library it was set up with.
 */
#include "game/library/PartButton.h"

#include "game/library/PartTemplate.h"
#include "game/library/PartsCatagory.h"
#include "game/library/PartsLibrary.h"

namespace bw {

void PartButton::Setup(PartsLibrary* lib, std::shared_ptr<PartTemplate> p) {
    partsLibrary = lib;
    part = std::move(p);
    buttonText = part ? part->PartName : "";
    // The first Icon() call on a template renders its picture, so that cost falls when the button
    // is set up, not when the library is built.
    icon = part ? part->Icon() : nullptr;
    iconShown = icon != nullptr;
}

void PartButton::Setup(PartsLibrary* lib, std::shared_ptr<PartsCatagory> c) {
    partsLibrary = lib;
    catagory = std::move(c);
    buttonText = catagory ? catagory->Name : "";
    icon = catagory ? catagory->Icon() : nullptr;
    iconShown = icon != nullptr;
}

void PartButton::Click() {
    if (!partsLibrary) return;
    if (part) {
        partsLibrary->AddPart(part);
    } else if (catagory) {
        // Copies: the display change rebuilds the buttons, this one included.
        auto parts = catagory->AvailableParts;
        std::string name = catagory->Name;
        // Kept in a local because SetDisplay can free this button, after which no member may be
        // read.
        PartsLibrary* lib = partsLibrary;
        lib->SetDisplay(parts, name);
        lib->upDirShown = true;
    }
}

void PartButton::InfoClick() {
    if (partsLibrary && part) partsLibrary->ShowDetails(part);
}

}  // namespace bw
