// boxwright-server: the reference community service for Boxwright.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "boxwright/Version.h"
#include "engine/platform/Log.h"
#include "server/Crypto.h"
#include "server/Server.h"
#include "server/Store.h"

using namespace bw;
using namespace bw::server;

namespace {

// Runs the community service, or one administration task, from the command line. The arguments
// fill a config and a few plain variables; then the crypto library starts, a PostgreSQL or SQLite
// database is opened and handed to a Store, and the store is migrated. An administration option
// works on that store and exits without a server being made. Otherwise the stop signals are
// blocked, the server binds its port, a waiter thread takes up the signals, and the main thread
// serves until it is stopped.
const char* const kUsage = R"(Usage: boxwright-server [OPTIONS]
Serves the Boxwright community: accounts, published projects, votes and project web pages.

Storage (one of):
  --data DIR              SQLite database DIR/community.sqlite3 (default: ./community-data)
  --database URL          PostgreSQL, e.g. postgresql://user@localhost:5432/boxwright
Serving:
  --host ADDR             address to listen on (default 127.0.0.1)
  --port N                port (default 3000; 0 picks a free one)
  --threads N             worker threads (default 16)
  --client-key KEY        the "Maker" header the game sends
  --public-url URL        this service's public address, for links in mails
  --mail-dir DIR          write password-reset mails here, one file each
  --social-check URL      the social network's token check (JSON id, name, email)
  --secure-cookies        mark cookies Secure (behind a TLS proxy)
  --motd TEXT             message of the day
  --test-mode             add the loopback-only fault switch for client tests
  --help, --version       this text, the version
Administration (then exit):
  --create-admin EMAIL NAME   make an administrator; the password is read from standard input
  --remove-project ID         remove a published project
  --remove-user ID|EMAIL      remove a user with their projects, votes and sessions
)";

// Hands back 2 for main to return. Returning, unlike calling exit, still runs the destructors of
// main's locals, the store among them.
int Die(const std::string& why) {
    std::cerr << "boxwright-server: " << why << "\n";
    return 2;
}

}  // namespace

// Options are read in order, and a repeated one overwrites its earlier value. --help and --version
// return as soon as they are met, before a database is opened.
int main(int argc, char** argv) {
    ServerConfig config;
    std::string dataDir = "community-data", databaseUrl;
    std::string adminEmail, adminName, removeProject, removeUser;
    bool createAdmin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value so that the loop does not take it for an option: after "--port
        // 80" the next word examined is the one behind 80. The throw lands in the catch below.
        const auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--version") {
                std::cout << "boxwright-server " << kVersion << "\n";
                return 0;
            } else if (a == "--data")
                dataDir = next();
            else if (a == "--database")
                databaseUrl = next();
            else if (a == "--host")
                config.host = next();
            else if (a == "--port")
                config.port = std::stoi(next());
            else if (a == "--threads")
                config.threads = std::stoi(next());
            else if (a == "--client-key")
                config.clientKey = next();
            else if (a == "--public-url")
                config.publicUrl = next();
            else if (a == "--mail-dir")
                config.mailDir = next();
            else if (a == "--social-check")
                config.socialCheckUrl = next();
            else if (a == "--secure-cookies")
                config.secureCookies = true;
            else if (a == "--motd")
                config.messageOfTheDay = next();
            else if (a == "--test-mode")
                config.testMode = true;
            else if (a == "--create-admin") {
                // A flag of its own selects the task, so even an empty argument reaches the branch
                // below. The values are taken in two statements because the e-mail must be read
                // before the name.
                createAdmin = true;
                adminEmail = next();
                adminName = next();
            } else if (a == "--remove-project")
                removeProject = next();
            else if (a == "--remove-user")
                removeUser = next();
            else
                return Die("unknown option " + a + " (see --help)");
        } catch (const std::exception& e) {
            // Covers a missing value as well as a number std::stoi cannot read, such as "--port
            // abc".
            return Die(e.what());
        }
    }
    if (!crypto::Init()) return Die("the crypto library did not start");

    std::unique_ptr<Store> store;
    try {
        std::unique_ptr<Database> db;
        // One connection for each worker thread, but at least four: --threads 16 asks for 16,
        // --threads 2 for 4.
        const int connections = std::max(4, config.threads);
        if (!databaseUrl.empty()) {
            db = Database::OpenPostgres(databaseUrl, connections);
        } else {
            // Makes missing parent directories too and accepts a directory that exists. With
            // --database this branch is skipped, so --data then has no effect.
            std::filesystem::create_directories(dataDir);
            db = Database::OpenSqlite(dataDir + "/community.sqlite3", connections);
        }
        store = std::make_unique<Store>(std::move(db));
        store->Migrate();
    } catch (const std::exception& e) {
        return Die(e.what());
    }

    try {
        // At most one task runs, as each branch returns: creating an administrator goes before
        // removing a project, and that before removing a user.
        if (createAdmin) {
            std::string password;
            // Takes one line without its newline; at end of input the string stays empty and fails
            // the length check.
            std::getline(std::cin, password);
            if (password.size() < 8) return Die("the password must have at least 8 characters");
            auto id =
                store->CreateUser(adminName, adminEmail, crypto::HashPassword(password), true);
            if (!id) return Die("a user with this e-mail exists already");
            std::cout << "administrator " << *id << " created\n";
            return 0;
        }
        if (!removeProject.empty()) {
            if (!store->DeleteProject(std::stoll(removeProject)))
                return Die("no project " + removeProject);
            std::cout << "project " << removeProject << " removed\n";
            return 0;
        }
        if (!removeUser.empty()) {
            // An @ marks an e-mail address; anything else must be a number. 42 is looked up as an
            // id, while a bare name makes std::stoll throw, which the catch below reports.
            auto user = removeUser.find('@') != std::string::npos
                            ? store->UserByEmail(removeUser)
                            : store->UserById(std::stoll(removeUser));
            if (!user || !store->DeleteUser(user->id)) return Die("no user " + removeUser);
            std::cout << "user " << user->id << " removed\n";
            return 0;
        }
    } catch (const std::exception& e) {
        return Die(e.what());
    }

    // SIGINT and SIGTERM end the service cleanly; a thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits this mask, so it must be set before the server and the waiter start
    // theirs. An unblocked thread would take the signal's default action and end the process at
    // once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed raises SIGPIPE, which would end the process;
    // ignored, the write just fails.
    std::signal(SIGPIPE, SIG_IGN);

    CommunityServer server(*store, config);
    if (!server.Bind())
        return Die("cannot listen on " + config.host + ":" + std::to_string(config.port));
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
    });
    // Destroying a joinable std::thread calls std::terminate, and this one may still sit in
    // sigwait when Listen returns.
    waiter.detach();
    // Prints the server's own port, since config.port may be 0. The flush lets a program reading
    // through a pipe see the line before Listen takes over this thread.
    std::cout << "boxwright-server listening on http://" << config.host << ":" << server.port()
              << std::endl;
    server.Listen();
    return 0;
}
