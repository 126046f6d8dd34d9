#include "game/online/client/ServerHandler.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Png.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/online/ReplyXml.h"
#include "game/online/client/ErrorsUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/project/ProjectPictures.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

ServerHandler* ServerHandler::instance = nullptr;

namespace {

constexpr const char* kSignInReminder = "You need to sign in or sign up before continuing.";
constexpr const char* kCannotConnect = "Cannot connect to server.  Please try again later.";

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The host part of an absolute address, without port or brackets.
std::string HostOf(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest[0] == '[') return Lower(rest.substr(1, rest.find(']') - 1));
    return Lower(rest.substr(0, rest.find(':')));
}

// The path of an address without its query, for the request log.
std::string PathOf(const std::string& url) {
    auto scheme = url.find("://");
    std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
    auto slash = rest.find('/');
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    return path.substr(0, path.find_first_of("?#"));
}

std::string SecondsText(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}

std::string VersionText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

bool IsSecretField(const std::string& key) {
    return key.find("password") != std::string::npos || key == "link_code" || key == "token";
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string WrapAt76(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i += 76) {
        if (i) out += "\r\n";
        out += s.substr(i, 76);
    }
    return out;
}

std::vector<std::string> InnerTexts(const pugi::xml_node& n) {
    std::vector<std::string> out;
    for (pugi::xml_node c : n.children()) {
        std::string t;
        for (pugi::xpath_node d : c.select_nodes(".//text()")) t += d.node().value();
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) t = c.value();
        out.push_back(t);
    }
    return out;
}

WebResponse ToResponse(HttpResult&& h) {
    WebResponse r;
    r.status = h.status;
    r.error = std::move(h.error);
    r.body = std::move(h.body);
    r.headers = std::move(h.headers);
    return r;
}

}  // namespace

ServerHandler::ServerHandler() : http_(std::make_unique<HttpClient>()) {}
ServerHandler::~ServerHandler() {
    if (instance == this) instance = nullptr;
}

void ServerHandler::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (host.empty()) host = ConfiguredHost();
    if (sodium_init() < 0) Log::Line("The system's random generator is not available");
}

void ServerHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ServerHandler::Start() {
    gamePlatform = Platform::StandAlone;
    if (auto at = webPageAddress.find("/kvb_projects/"); at != std::string::npos) {
        std::string rest = webPageAddress.substr(at + 14);
        rest = rest.substr(0, rest.find('?'));
        size_t digits = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits])))
            ++digits;
        if (digits > 0 && digits < 10)
            GET(host + "/kvb_projects/" + rest.substr(0, digits) + ".xml");
    }
    // In the background: an offline start shows no alert, only the account page's marker.
    if (statsAtStart) Begin("GET", host + "/stats.xml", nullptr, true, Handling::Quiet, {});
}

void ServerHandler::Update() { http_->Poll(); }

void ServerHandler::WaitForReplies(int ms) { http_->Wait(ms); }

size_t ServerHandler::InFlight() const { return http_->InFlight(); }

std::vector<ServerHandler::Transfer> ServerHandler::Transfers() const {
    std::vector<Transfer> out;
    for (const HttpProgress& p : http_->Progress())
        out.push_back({p.method, PathOf(p.url), p.sent, p.toSend, p.received, p.toReceive});
    return out;
}

double ServerHandler::Now() const { return scene() ? scene()->time.unscaledTime : 0; }

std::string ServerHandler::ConfiguredHost() {
    std::string h = Settings::GetString(ServerSettings::kHost, ServerSettings::kDefaultHost);
    while (!h.empty() && h.back() == '/') h.pop_back();
    return h;
}

bool ServerHandler::IsAbsoluteAddress(const std::string& url) {
    std::string l = Lower(url.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

bool ServerHandler::SafeForSecrets(const std::string& url) {
    std::string l = Lower(url.substr(0, 8));
    if (l.rfind("https://", 0) == 0) return true;
    if (l.rfind("http://", 0) != 0) return false;
    std::string h = HostOf(url);
    if (h == "localhost" || h == "::1") return true;
    // 127.0.0.0/8 written as four decimal numbers, nothing else ("127.0.0.1.example" is a name).
    int parts = 0, first = -1;
    size_t i = 0;
    while (i < h.size()) {
        size_t j = i;
        int v = 0;
        while (j < h.size() && std::isdigit(static_cast<unsigned char>(h[j])) && j - i < 3)
            v = v * 10 + (h[j++] - '0');
        if (j == i || v > 255) return false;
        if (parts++ == 0) first = v;
        if (j == h.size()) break;
        if (h[j] != '.') return false;
        i = j + 1;
        if (i == h.size()) return false;
    }
    return parts == 4 && first == 127;
}

std::string ServerHandler::CookiePairs(const std::vector<std::string>& setCookies) {
    std::string out;
    for (const std::string& sc : setCookies) {
        std::string pair = sc.substr(0, sc.find(';'));
        while (!pair.empty() && std::isspace(static_cast<unsigned char>(pair.back())))
            pair.pop_back();
        size_t b = 0;
        while (b < pair.size() && std::isspace(static_cast<unsigned char>(pair[b]))) ++b;
        pair = pair.substr(b);
        auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // Only what a cookie may hold goes back into a header: no line breaks or separators.
        bool clean = std::all_of(pair.begin(), pair.end(), [](char c) {
            return static_cast<unsigned char>(c) > 32 && c != ';' && c != ',' && c != 127;
        });
        if (!clean) continue;
        if (!out.empty()) out += "; ";
        out += pair;
    }
    return out;
}

std::string ServerHandler::CookieToSend() {
    std::string c = Settings::GetString(ServerSettings::kCookie, "");
    if (c == "empty" || c == "unset") return {};
    // A stored value from an older version may still hold attributes or raw header text.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= c.size()) {
        size_t end = c.find(';', start);
        std::string piece =
            c.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string low = Lower(piece);
        size_t b = 0;
        while (b < low.size() && low[b] == ' ') ++b;
        low = low.substr(b);
        bool attribute = low.rfind("path=", 0) == 0 || low.rfind("expires=", 0) == 0 ||
                         low.rfind("max-age=", 0) == 0 || low.rfind("domain=", 0) == 0 ||
                         low.rfind("samesite=", 0) == 0;
        if (!attribute) parts.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return CookiePairs(parts);
}

std::string ServerHandler::UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ServerHandler::EncodeForm(const WebForm& form) {
    std::string body;
    for (const auto& [k, v] : form) {
        if (!body.empty()) body += '&';
        body += UrlEncode(k) + "=" + UrlEncode(v);
    }
    return body;
}

std::string ServerHandler::GenerateRandomString() {
    static const char* chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (sodium_init() < 0) return {};
    std::string out;
    for (int i = 0; i < 64; ++i) out += chars[randombytes_uniform(62)];
    return out;
}

float ServerHandler::GetGameVersion() const {
    switch (gamePlatform) {
        case Platform::Android:
            return GameVersionAndroid;
        case Platform::Iphone:
            return GameVersionIphone;
        default:
            return GameVersionStandAlone;
    }
}

void ServerHandler::Report(const std::vector<std::string>& errors,
                           const std::vector<std::string>& warnings,
                           const std::vector<std::string>& feedback) {
    ErrorsUI* ui = ErrorsUI::instance;
    if (!ui) {
        for (auto& e : errors) Log::Line(e);
        return;
    }
    if (!errors.empty()) ui->AddErrors(errors);
    if (!warnings.empty()) ui->AddWarnings(warnings);
    if (!feedback.empty()) ui->AddFeedback(feedback);
}

void ServerHandler::ReportComposed(ReportKind kind, const std::string& pattern,
                                   const std::vector<std::string>& args) {
    if (ErrorsUI* ui = ErrorsUI::instance)
        ui->AddComposed(kind, pattern, args);
    else
        Log::Line(PhraseCollector::Fill(pattern, args));
}

void ServerHandler::CloseApp() {
    Log::Line("Closing the program");
    if (closeApp)
        closeApp();
    else
        Log::Line("Nothing to close: the program runs without a window");
}

void ServerHandler::LoadGame(std::function<void()> onLoaded) {
    StartTask([](ServerHandler* self, std::function<void()> done) -> Task {
        self->loadingGameShown = true;
        self->loadProgress = 0;
        co_await Seconds(0.1);
        // Everything of the game is built with the scene: the load is complete on arrival.
        self->loadProgress = 1;
        self->loadingGameShown = false;
        if (auto* c = CanvasController::instance) c->ShowItems();
        if (done) done();
    }(this, std::move(onLoaded)));
}

void ServerHandler::Begin(const std::string& method, const std::string& url, const WebForm* form,
                          bool secure, Handling handling, Completion onComplete,
                          std::vector<std::pair<std::string, std::string>> extraHeaders,
                          std::string rawBody, bool containsSecret) {
    HttpRequest q;
    q.method = method;
    q.url = url;
    if (handling == Handling::Raw)
        q.maxBytes = kMaxDownloadBytes;
    else
        q.maxBytes = 32u << 20;
    if (form) {
        for (auto& [k, v] : *form) containsSecret = containsSecret || IsSecretField(k);
        q.body = EncodeForm(*form);
        q.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    } else if (!rawBody.empty()) {
        q.body = std::move(rawBody);
    }
    bool safe = SafeForSecrets(url);
    if (secure) {
        std::string cookie = CookieToSend();
        if (!cookie.empty()) {
            if (safe)
                q.headers.emplace_back("Cookie", cookie);
            else
                Log::Line("The sign-in cookie is not sent over plain http to " + HostOf(url));
        }
        q.headers.emplace_back("Maker", Settings::GetString(ServerSettings::kMakerKey,
                                                            ServerSettings::kDefaultMakerKey));
    }
    for (auto& h : extraHeaders) q.headers.push_back(std::move(h));

    netLog.push_back({method, PathOf(url), 0, {}});
    size_t logIndex = netLog.size() - 1;
    double started = Now();
    lastTime = started;
    auto finish = [this, method, url, handling, logIndex, started,
                   onComplete = std::move(onComplete)](HttpResult h) {
        RequestResult r;
        r.method = method;
        r.url = url;
        r.response = ToResponse(std::move(h));
        r.requestTime = static_cast<float>(Now() - started);
        if (logIndex < netLog.size()) {
            netLog[logIndex].status = r.response.status;
            netLog[logIndex].error = r.response.error;
        }
        requestTime = r.requestTime;
        lastTime = Now();
        wwwResult = r.response;
        Log::Line(method + " " + PathOf(url) + ": " + std::to_string(r.response.status) + ", " +
                  std::to_string(r.response.body.size()) + " bytes");
        switch (handling) {
            case Handling::Wait:
                WaitForRequest(r);
                break;
            case Handling::Quiet:
                WaitForRequest(r, true);
                break;
            case Handling::Send:
                SendWebRequest(r);
                break;
            case Handling::Upload:
                UploadFiles(r);
                break;
            case Handling::Raw:
                break;
        }
        if (onComplete) onComplete(r);
    };
    if (containsSecret && !safe) {
        // Refused before anything leaves: a password or code never crosses the network in clear.
        HttpResult refused;
        refused.transportFailed = true;
        refused.error = "Refusing to send sign-in details over plain http to " + HostOf(url);
        q.url = "refused:" + url;
        http_->Start(std::move(q),
                     [finish, refused](HttpResult) mutable { finish(std::move(refused)); });
        return;
    }
    http_->Start(std::move(q), std::move(finish));
}

void ServerHandler::GET(const std::string& url, Completion onComplete) {
    Begin("GET", url, nullptr, false, Handling::Wait, std::move(onComplete));
}

void ServerHandler::GETSecure(const std::string& url, Completion onComplete) {
    Begin("GET", url, nullptr, true, Handling::Wait, std::move(onComplete));
}

void ServerHandler::POST(const std::string& url, const WebForm& post, Completion onComplete) {
    Begin("POST", url, &post, false, Handling::Wait, std::move(onComplete));
}

void ServerHandler::POSTFORM(const std::string& url, const WebForm& form, Completion onComplete) {
    Log::Line("POSTFORM:" + PathOf(url));
    Begin("POST", url, &form, false, Handling::Wait, std::move(onComplete));
}

void ServerHandler::PatchForm(const std::string& url, const WebForm& form, Completion onComplete) {
    Begin("PATCH", url, &form, true, Handling::Send, std::move(onComplete));
}

void ServerHandler::DeleteMethod(const std::string& url, Completion onComplete) {
    Begin("DELETE", url, nullptr, true, Handling::Send, std::move(onComplete));
}

void ServerHandler::GetRaw(const std::string& url, Completion onComplete) {
    Begin("GET", url, nullptr, false, Handling::Raw, std::move(onComplete));
}

void ServerHandler::ReportBodyMessages(const std::string& body, bool warningsToo) {
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size())) return;  // not XML: an empty document
    std::vector<std::string> errors, warnings;
    for (pugi::xpath_node n : doc.select_nodes("//errors"))
        for (std::string& t : InnerTexts(n.node()))
            if (t != kSignInReminder) errors.push_back(std::move(t));
    if (warningsToo)
        for (pugi::xpath_node n : doc.select_nodes("//warnings"))
            for (std::string& t : InnerTexts(n.node())) warnings.push_back(std::move(t));
    Report(errors, warnings, {});
}

void ServerHandler::WaitForRequest(RequestResult& r, bool quiet) {
    const std::string& err = r.response.error;
    if (!err.empty() && quiet && r.response.status == 0) {
        Log::Line("ERROR[" + SecondsText(r.requestTime) + "s]:" + err);
        cannotConnect = true;
        return;
    }
    if (!err.empty()) {
        if (err == "401 Unauthorized") {
            Report({"Not Logged In"}, {}, {});
            Log::Line("Not Logged In");
        } else {
            Report({err}, {}, {});
            Log::Line("ERROR[" + SecondsText(r.requestTime) + "s]:" + err);
            if (err.find("Cannot connect to destination host") != std::string::npos) {
                Log::Line("Cannot Connect!");
                cannotConnect = true;
                // The game goes on offline: nothing closes and nothing unsaved is lost.
                if (auto* a = AlertConfirm::instance)
                    a->Setup(AlertType::Acknowledge, kCannotConnect, {});
            } else {
                cannotConnect = false;
            }
        }
        ReportBodyMessages(r.response.body, true);
        return;
    }
    cannotConnect = false;
    results = r.response.body;
    r.reply = UpdateParsedResult(r.response.body, std::make_shared<WebResponse>(r.response));
}

APIReturn ServerHandler::UpdateParsedResult(const std::string& resultTxt,
                                            std::shared_ptr<const WebResponse> response) {
    APIReturn reply = ReplyXml::ReadOrEmpty(resultTxt);
    reply.SetWWW(response);
    lastApiReturn = reply;
    if (reply.FlashMessageList) {
        std::vector<std::string> msgs;
        for (const FlashMessageData& f : *reply.FlashMessageList) {
            Log::Line(f.MessageType + " : " + f.Message);
            msgs.push_back(f.Message);
        }
        if (!msgs.empty()) Report(msgs, {}, {});
    }
    if (reply.APIMessageList) {
        std::vector<std::string> msgs;
        for (const APIMessage& m : *reply.APIMessageList) msgs.push_back(m.Message);
        if (!msgs.empty()) Report({}, msgs, {});
    }
    if (reply.UserProfile) loggedInProfile = reply.UserProfile;
    if (reply.KVBuilderVersion) {
        float theirs = gamePlatform == Platform::Android  ? reply.KVBuilderVersion->Android
                       : gamePlatform == Platform::Iphone ? reply.KVBuilderVersion->Iphone
                                                          : reply.KVBuilderVersion->PC;
        // Versions compare as their two decimals: 1.46 read from text equals our 1.46.
        if (std::lround(theirs * 100) > std::lround(GetGameVersion() * 100)) {
            Log::Line("Update Is Available");
            const char* key = gamePlatform == Platform::Android  ? ServerSettings::kStoreAndroid
                              : gamePlatform == Platform::Iphone ? ServerSettings::kStoreIphone
                                                                 : ServerSettings::kStoreOther;
            std::string link = Settings::GetString(key, ServerSettings::kDefaultStore);
            if (auto* a = AlertConfirm::instance)
                a->Setup(AlertType::Acknowledge,
                         "There is a new update available, consider updating this game", link, {});
        }
    }
    if (response) {
        std::vector<std::string> setCookies;
        for (const auto& [k, v] : response->headers)
            if (Lower(k) == "set-cookie") setCookies.push_back(v);
        if (!setCookies.empty()) {
            std::string pairs = CookiePairs(setCookies);
            if (!pairs.empty()) Settings::SetString(ServerSettings::kCookie, pairs);
        }
    }
    return reply;
}

void ServerHandler::SendWebRequest(RequestResult& r) {
    if (r.response.error.empty()) {
        Report({}, {}, {"finished"});
        return;
    }
    if (r.response.status != 500) Report({r.response.error}, {}, {});
}

void ServerHandler::UploadFiles(RequestResult& r) {
    Log::Line("Upload FIles");
    if (!r.response.error.empty()) {
        Log::Line("Error during upload [" + SecondsText(r.requestTime) + "s]: " + r.response.error);
        ReportBodyMessages(r.response.body, false);
        return;
    }
    Log::Line("upload done [" + SecondsText(r.requestTime) +
              "s] : " + std::to_string(r.response.body.size()) + " bytes");
    results = r.response.body;
    r.reply = UpdateParsedResult(r.response.body, std::make_shared<WebResponse>(r.response));
}

void ServerHandler::PostCreateProject(const std::string& title, const std::string& desc,
                                      const std::string& /*project*/, const std::string& file,
                                      const std::string& imgFile, bool /*initial*/,
                                      Completion onComplete) {
    Log::Line("Try to post contraption");
    auto fileBytes = Files::ReadRegular(file, ProjectFile::kMaxFileBytes);
    auto imgBytes = Files::ReadRegular(imgFile, kMaxDownloadBytes);
    std::vector<uint8_t> projectBytes = fileBytes ? *fileBytes : std::vector<uint8_t>{};
    std::vector<uint8_t> pictureBytes = imgBytes ? *imgBytes : std::vector<uint8_t>{};
    Log::Line("Image Size is:" + std::to_string(pictureBytes.size()) + " Bytes");
    WebForm fields = {
        {"kvb_project[device_model]", Device::deviceModel()},
        {"kvb_project[device_type]", Device::deviceType()},
        {"kvb_project[title]", title},
        {"kvb_project[description]", desc},
        {"kvb_project[file]", Base64(projectBytes)},
        {"kvb_project[picture]", WrapAt76(Base64(pictureBytes))},
        {"kvb_project[version_number]", "0"},
        {"kvb_project[game_version]", VersionText(GetGameVersion())},
    };
    std::string url = host + "/kvb_projects.xml";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string cookie = CookieToSend();
    if (!cookie.empty() && SafeForSecrets(url)) headers.emplace_back("Cookie", cookie);
    headers.emplace_back("utf8", "&#x2713;");
    // The body is a URL-encoded form and says so; libcurl offers the encodings it can decode.
    Begin("POST", url, &fields, false, Handling::Upload, std::move(onComplete), std::move(headers));
}

void ServerHandler::AddProjectView(int id) {
    GETSecure(host + "/kvb_projects/" + std::to_string(id) + ".xml");
}

void ServerHandler::AddSocialShare() { GETSecure(host + "/social_shared"); }

void ServerHandler::SignInWithTempCode(Completion onComplete) {
    POSTFORM(host + "/link_code", {{"link_code", Settings::GetString(ServerSettings::kLinkCode)}},
             std::move(onComplete));
}

void ServerHandler::LogUserIn() {
    if (auto* sim = SimulationControlUI::instance) sim->Pause(true);
    if (openSignIn)
        openSignIn();
    else
        Log::Line("Sign in to do this");
}

void ServerHandler::DelayedPlay() {
    if (auto f = showInterstitial) f();
    auto* sim = SimulationControlUI::instance;
    if (!sim) return;
    sim->Pause(false);
    StartTask([](ServerHandler* self) -> Task {
        co_await Seconds(0.1);
        if (auto* s = SimulationControlUI::instance) s->Play(false);
        (void)self;
    }(this));
}

void ServerHandler::Download(const KVBuilderProject& p, std::function<void(bool)> onComplete) {
    AddProjectView(p.id);
    Report({}, {"Downloading Project..."}, {});
    if (auto* paths = ProjectPaths::instance) paths->CheckDirectories();
    std::string fileUrl = p.urlfile;
    // Only an http:// or https:// address is absolute; anything else is a path on the service.
    if (!IsAbsoluteAddress(fileUrl))
        fileUrl = host + (fileUrl.rfind('/', 0) == 0 ? "" : "/") + fileUrl;
    int id = p.id;
    std::string pictureUrl = p.urlpicture;
    auto fail = [this, onComplete](const std::string& why) {
        ReportComposed(ReportKind::Error, "File Download Error:{0}", {why});
        Log::Line("Download Error");
        if (onComplete) onComplete(false);
    };
    Begin("GET", fileUrl, nullptr, false, Handling::Raw,
          [this, id, pictureUrl, fail, onComplete](const RequestResult& r) {
              if (!r.ok()) return fail(r.response.error);
              // The same hardened reader as files on disk: a bad download changes nothing.
              if (r.response.body.size() > ProjectFile::kMaxFileBytes)
                  return fail("the project file is too large");
              auto world = ProjectFile::Decode(
                  reinterpret_cast<const uint8_t*>(r.response.body.data()), r.response.body.size());
              if (!world) return fail(world.error);
              auto encoded = ProjectFile::Encode(**world);
              if (!encoded) return fail(encoded.error);
              if (auto* paths = ProjectPaths::instance) {
                  Status s = Files::WriteAtomic(paths->GetDownloadedFilePath(id), encoded->data(),
                                                encoded->size());
                  if (!s) return fail(s.error);
              }
              if (auto* w = WorldController::instance) w->LoadSave(*world);
              if (auto* c = CanvasController::instance) c->ShowItems();
              DelayedPlay();
              if (onComplete) onComplete(true);
              if (pictureUrl.empty()) return;
              std::string picture =
                  IsAbsoluteAddress(pictureUrl)
                      ? pictureUrl
                      : host + (pictureUrl.rfind('/', 0) == 0 ? "" : "/") + pictureUrl;
              Begin("GET", picture, nullptr, false, Handling::Raw,
                    [this, id](const RequestResult& pr) {
                        if (!pr.ok()) {
                            ReportComposed(ReportKind::Error, "Picture Download Error:{0}",
                                           {pr.response.error});
                            return;
                        }
                        auto img =
                            Png::Decode(reinterpret_cast<const uint8_t*>(pr.response.body.data()),
                                        pr.response.body.size());
                        if (!img) {
                            ReportComposed(ReportKind::Error, "Picture Download Error:{0}",
                                           {"not a PNG picture"});
                            return;
                        }
                        auto [w, h] = ProjectPictures::ResizeTarget(img->width(), img->height());
                        Image out = (w == img->width() && h == img->height())
                                        ? *img
                                        : ProjectPictures::ScaleTexture(*img, w, h);
                        if (auto* paths = ProjectPaths::instance)
                            if (Status s = Png::Save(paths->GetDownloadedImagePath(id), out); !s)
                                ReportComposed(ReportKind::Error, "Picture Download Error:{0}",
                                               {s.error});
                    });
          });
}

}  // namespace bw
