#pragma once
#include <ctime>
#include <locale>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class Texture;

/// One row of the load panel: a saved project's display name, date and picture, with load,
/// delete and share. A file that cannot be decoded keeps its row, marked as not openable.
class LoadFileRowUI : public Component {
public:
    /// The display name and the short date the row shows.
    std::string fileNameText, lastUpdateText;
    /// Height of the row in pixels (the list's content is rows × this).
    float rowRect = 72;
    /// The project's picture; null when it has none or it does not decode.
    std::shared_ptr<Texture> previewImage;
    /// The share button, and the mark of a project that is already shared.
    Ref<Object> shareObj, alreadySharedObj;
    /// Display name, project file and picture file.
    std::string fileName, file, imgfile;
    /// The file did not decode: why, for the alert a load shows. Empty for a sound file.
    std::string decodeError;

    /// Takes the project file (full path): names, date, and the share state from decoding it.
    void Setup(const std::string& path);
    /// Hands the file to the load panel.
    void Load();
    /// Asks the load panel to delete the file and its picture (after a confirmation).
    void Delete();
    /// Signs the player in first when nobody is; otherwise opens the share panel for the file.
    void ShareOptions();
    /// Reads the picture; a missing or broken one leaves the row without a picture.
    void LoadTexture();

    /// The file could be decoded when the row was set up.
    bool openable() const { return decodeError.empty(); }
    /// The file opens and was never shared (its share button shows only where sharing works).
    bool shareable = false;

    /// A file name as the list shows it: ".kvb" removed and every "_" a space.
    static std::string DisplayName(const std::string& fileName);
    /// A date in the short form of `loc` (the player's locale unless given), in local time.
    static std::string ShortDate(std::time_t t, const std::locale& loc = UserLocale());
    /// The locale of the player's environment; the classic one when it names none we have.
    static const std::locale& UserLocale();
};

}  // namespace bw
