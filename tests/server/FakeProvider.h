/*
 * Runs a small HTTP server on its own thread for the lifetime of the object and answers the token
 * check with fixed JSON.
 */
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace bw::test {

/// The social network's token check, on 127.0.0.1: "good-token" is Fay Book's, anything else is
/// refused as the network refuses it.
class FakeProvider {
public:
    FakeProvider() {
        http.Get("/me", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("access_token") == "good-token") {
                res.set_content(R"({"id":"10001","name":"Fay Book","email":"fay@example.org"})",
                                "application/json");
            } else {
                res.status = 400;
                res.set_content(R"({"error":{"message":"Invalid OAuth access token."}})",
                                "application/json");
            }
        });
        // Binding here, before the thread starts, means `port` is known to url() as soon as the
        // constructor returns.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeProvider() {
        // Stop makes the listening call return; the join must follow, since destroying a joinable
        // std::thread ends the program.
        http.stop();
        thread.join();
    }
    std::string url() const {
        // A query is already present, so a caller adds the token with `&`.
        return "http://127.0.0.1:" + std::to_string(port) + "/me?fields=id,name,email";
    }
    httplib::Server http;
    int port = 0;
    std::thread thread;
};

}  // namespace bw::test
