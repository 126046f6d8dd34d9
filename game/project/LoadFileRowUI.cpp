#include "game/project/LoadFileRowUI.h"

#include <iomanip>
#include <sstream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "game/project/LoadHelper.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"

namespace bw {

namespace {

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Show(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

std::string LoadFileRowUI::DisplayName(const std::string& name) {
    std::string out = name;
    for (size_t at; (at = out.find(".kvb")) != std::string::npos;) out.erase(at, 4);
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}

const std::locale& LoadFileRowUI::UserLocale() {
    static const std::locale loc = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            // LANG names a locale this machine does not have.
            return std::locale::classic();
        }
    }();
    return loc;
}

std::string LoadFileRowUI::ShortDate(std::time_t t, const std::locale& loc) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    std::ostringstream out;
    out.imbue(loc);
    out << std::put_time(&tm, "%x");
    return out.str();
}

void LoadFileRowUI::Setup(const std::string& path) {
    file = path;
    std::string name = BaseName(path);
    fileName = DisplayName(name);
    if (auto* paths = ProjectPaths::instance) imgfile = paths->GetImagePath(name);
    fileNameText = fileName;
    auto when = Files::LastWriteTime(path);
    lastUpdateText = when ? ShortDate(*when) : std::string();

    // The share state lives inside the project; a file that does not decode is still listed so
    // the player sees it and can delete it, but it offers neither sharing nor a working load.
    decodeError.clear();
    int32_t globalId = 0;
    if (auto data = ProjectFile::Read(path); !data) {
        decodeError = data.error;
    } else {
        globalId = (*data)->GlobalProjectID;
    }
    if (!decodeError.empty()) Log::Line("Project " + name + " cannot be opened: " + decodeError);
    // Sharing needs the community service's sign-in; without it the button would do nothing.
    LoadHelper* h = LoadHelper::instance;
    bool canShare = h && (h->isLoggedIn || h->logUserIn);
    shareable = openable() && globalId == 0;
    Show(shareObj, canShare && shareable);
    Show(alreadySharedObj, openable() && globalId > 0);
}

void LoadFileRowUI::LoadTexture() {
    previewImage.reset();
    std::string path = imgfile;
    if (auto* paths = ProjectPaths::instance) path = paths->GetImagePath(BaseName(file));
    // Missing pictures are common (headless saves, old projects): no log line for them.
    if (path.empty() || !Files::Exists(path)) return;
    auto img = Png::Load(path);
    if (!img || img->empty()) return;
    previewImage = std::make_shared<Texture>(std::move(*img));
}

void LoadFileRowUI::Load() {
    if (auto* h = LoadHelper::instance) h->Load(file);
}

void LoadFileRowUI::Delete() {
    if (auto* h = LoadHelper::instance) h->DeleteRequest(file, imgfile);
}

void LoadFileRowUI::ShareOptions() {
    LoadHelper* h = LoadHelper::instance;
    if (!h) return;
    if (!h->isLoggedIn || !h->isLoggedIn()) {
        if (h->logUserIn)
            h->logUserIn();
        else
            Log::Line("Sharing needs a signed-in user, and signing in is not available");
        return;
    }
    h->ShowShareOptions(file, imgfile, previewImage);
}

}  // namespace bw
