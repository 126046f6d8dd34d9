#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/online/APIReturn.h"
#include "game/online/WebResponse.h"
#include "game/online/client/ErrorsUI.h"

namespace bw {

class HttpClient;

/// Form fields in the order they are sent.
using WebForm = std::vector<std::pair<std::string, std::string>>;

/// What one request ended with. Each completion gets the result of its own request, never
/// another's: `reply` is parsed from this request's body (empty when it failed or was not XML).
struct RequestResult {
    std::string method;
    std::string url;
    WebResponse response;
    APIReturn reply;
    /// Seconds from start to finish.
    float requestTime = 0;
    bool ok() const { return response.error.empty(); }
};

/// One line of the request log: method, path without its query, status (0: no reply).
struct NetLogEntry {
    std::string method;
    std::string path;
    int status = 0;
    std::string error;
};

/// Settings-store keys of the service client and their defaults.
namespace ServerSettings {
inline constexpr const char* kCookie = "cookie";
inline constexpr const char* kLinkCode = "link_code";
inline constexpr const char* kHost = "server_host";
inline constexpr const char* kMakerKey = "server_maker_key";
inline constexpr const char* kStoreAndroid = "store_link_android";
inline constexpr const char* kStoreIphone = "store_link_iphone";
inline constexpr const char* kStoreOther = "store_link_other";
/// A development service on this machine.
inline constexpr const char* kDefaultHost = "http://127.0.0.1:3000";
inline constexpr const char* kDefaultMakerKey = "boxwrightreferencecommunityclient01";
inline constexpr const char* kDefaultStore = "https://boxwright.org/download";
}  // namespace ServerSettings

/// The single gateway to the community service: builds every request, keeps the sign-in
/// cookie, hands each reply to its completion, routes the reply's messages to the errors panel,
/// keeps the signed-in profile, tells of newer versions and downloads shared projects. Requests
/// run on libcurl's multi interface, advanced once per frame: nothing here blocks a frame.
class ServerHandler : public Component {
public:
    using Completion = std::function<void(const RequestResult&)>;
    enum class Platform { Android, Iphone, StandAlone };

    static ServerHandler* instance;
    static constexpr float GameVersionAndroid = 1.46f;
    static constexpr float GameVersionIphone = 1.46f;
    static constexpr float GameVersionStandAlone = 1.46f;
    /// The largest project file or picture a download accepts.
    static constexpr size_t kMaxDownloadBytes = 16u << 20;
    /// Pictures are stored at most this many pixels on their longer side.
    static constexpr int kMaxPictureSide = 512;

    Platform gamePlatform = Platform::StandAlone;
    /// The service's base address ("http://host:port", no trailing slash).
    std::string host;
    /// The page address of a web build ("" elsewhere); "/kvb_projects/<id>" in it opens that
    /// record.
    std::string webPageAddress;
    std::optional<UserProfile> loggedInProfile;
    std::optional<UserProfile> loggedInUser;
    /// The most recently parsed reply, and the response of the request that finished last.
    APIReturn lastApiReturn;
    WebResponse wwwResult;
    /// The body of the last successful reply.
    std::string results;
    float requestTime = 0;
    double lastTime = 0;
    /// Set while the service could not be reached (the account page shows a marker).
    bool cannotConnect = false;
    /// Every request sent, oldest first, secrets left out.
    std::vector<NetLogEntry> netLog;
    /// Whether the first frame asks for the profile and statistics (the program sets it; a
    /// script run talks to the network only when it names a server).
    bool statsAtStart = false;
    /// Opens the sign-in window (set by the account pages; unset: the request is logged).
    std::function<void()> openSignIn;

    // Request primitives: each starts one request and returns at once.
    void GET(const std::string& url, Completion onComplete = {});
    void GETSecure(const std::string& url, Completion onComplete = {});
    void POST(const std::string& url, const WebForm& post, Completion onComplete = {});
    void POSTFORM(const std::string& url, const WebForm& form, Completion onComplete = {});
    void PatchForm(const std::string& url, const WebForm& form, Completion onComplete = {});
    void DeleteMethod(const std::string& url, Completion onComplete = {});
    /// Fetches bytes (a picture): no cookie, no reply parsing, no messages; capped in size.
    void GetRaw(const std::string& url, Completion onComplete);
    /// Publishes a project file and its picture (read from `file` and `imgFile`).
    void PostCreateProject(const std::string& title, const std::string& desc,
                           const std::string& project, const std::string& file,
                           const std::string& imgFile, bool initial, Completion onComplete = {});

    /// Fetches, stores, loads and plays the shared project `p`, then stores its picture.
    /// `onComplete` runs once the file step is done (ok or not).
    void Download(const KVBuilderProject& p, std::function<void(bool ok)> onComplete = {});
    void AddProjectView(int id);
    void AddSocialShare();
    void SignInWithTempCode(Completion onComplete = {});
    /// 64 letters or digits from the system's cryptographic generator.
    static std::string GenerateRandomString();
    float GetGameVersion() const;
    bool IsLoggedIn() const { return loggedInProfile && loggedInProfile->ID > 0; }
    void LogUserIn();
    void SetUser(std::optional<UserProfile> u) { loggedInUser = std::move(u); }
    const std::optional<UserProfile>& GetUser() const { return loggedInUser; }
    const APIReturn& GetLastReturnedAPI() const { return lastApiReturn; }
    const WebResponse& GetLastResponse() const { return wwwResult; }
    /// Pauses now and plays 0.1 seconds later (a downloaded or played community project), first
    /// showing a full-screen advert through `showInterstitial` when one is ready.
    void DelayedPlay();
    std::function<void()> showInterstitial;

    /// Hands one composed line (a phrase pattern with "{0}".. and its values) to the messages
    /// panel: the pattern is translated, the values (names, reasons from the network) are not.
    void ReportComposed(ReportKind kind, const std::string& pattern,
                        const std::vector<std::string>& args);
    /// Quits the program (the app sets how; unset: logged). Nothing calls it on a network error.
    std::function<void()> closeApp;
    void CloseApp();
    /// The loading indicator: shown while `LoadGame` runs, with its progress 0..1.
    bool loadingGameShown = false;
    float loadProgress = 0;
    /// Brings the game up under the loading indicator. The game is one scene, built before the
    /// first frame, so the load completes at once; the indicator shows for 0.1 seconds.
    void LoadGame(std::function<void()> onLoaded = {});

    /// Parses `resultTxt` as the last reply and acts on it: messages, profile, update notice,
    /// cookie. Returns the parsed reply (empty when unreadable).
    APIReturn UpdateParsedResult(const std::string& resultTxt,
                                 std::shared_ptr<const WebResponse> response = nullptr);

    /// The host from the settings ("--server" and `server()` override it for the run).
    static std::string ConfiguredHost();
    /// True for "http://" and "https://" addresses only.
    static bool IsAbsoluteAddress(const std::string& url);
    /// True when secrets may travel to `url`: https, or plain http to this machine.
    static bool SafeForSecrets(const std::string& url);
    /// The cookie to send ("" for none): the stored name=value pairs.
    static std::string CookieToSend();
    /// The name=value pairs of Set-Cookie values, attributes left out ("a=1; b=2").
    static std::string CookiePairs(const std::vector<std::string>& setCookies);
    /// One value encoded for a query or a form (letters, digits and "-_.~" stay; space is "+").
    static std::string UrlEncode(const std::string& s);
    /// Form fields URL-encoded as application/x-www-form-urlencoded.
    static std::string EncodeForm(const WebForm& form);

    /// Requests in flight, and bytes moved of each (for the progress row).
    size_t InFlight() const;
    struct Transfer {
        std::string method, path;
        int64_t sent, toSend, received, toReceive;
    };
    std::vector<Transfer> Transfers() const;
    /// Waits up to `ms` milliseconds for replies and runs the completions of finished ones.
    void WaitForReplies(int ms);

    ServerHandler();
    ~ServerHandler() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Handling { Wait, Quiet, Send, Upload, Raw };
    void Begin(const std::string& method, const std::string& url, const WebForm* form, bool secure,
               Handling handling, Completion onComplete,
               std::vector<std::pair<std::string, std::string>> extraHeaders = {},
               std::string rawBody = {}, bool containsSecret = false);
    void WaitForRequest(RequestResult& r, bool quiet = false);
    void SendWebRequest(RequestResult& r);
    void UploadFiles(RequestResult& r);
    void ReportBodyMessages(const std::string& body, bool warningsToo);
    void Report(const std::vector<std::string>& errors, const std::vector<std::string>& warnings,
                const std::vector<std::string>& feedback);
    double Now() const;
    std::unique_ptr<HttpClient> http_;
};

}  // namespace bw
