/*
 * Turns the command line into an `AppOptions` value in one pass from left to right. Options that
 * need a value take the following argument, and the first bad or unknown argument ends the parse
 * with a failure naming it. Nothing is acted on here: help and version are only flags for the
 * caller, so an error after `--help` still fails the parse.
 */
#include "engine/app/AppOptions.h"

#include <cstdlib>
#include <string>

namespace bw {

const char* AppOptions::Usage() {
    return "Usage: boxwright [options] [FILE.kvb]\n"
           "  FILE.kvb            open this project file\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --script FILE.lua   run an automation script against the game\n"
           "  --data-dir DIR      keep saves, settings and the log under DIR\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --server URL        the community service for this run (http:// or https://)\n"
           "  --collect-phrases   write the phrases shown while playing to local_texts.xml\n"
           "                      in the data folder at exit\n"
           "  --player-start      with --script: start as a player does (the start screen,\n"
           "                      the first tutorial's offer on a first run)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

Result<AppOptions> AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop
        // doesn't read it again as an option. At the end of argv it returns false and leaves `out`
        // untouched.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--collect-phrases")
            o.collectPhrases = true;
        else if (a == "--player-start")
            o.playerStart = true;
        else if (a == "--frames") {
            if (!value(v)) return Result<AppOptions>::Fail("--frames needs a number");
            char* end = nullptr;
            // `end` must reach the terminator, so "12x" is refused. The empty string needs its own
            // test because strtol would return 0 with `*end` already zero. A number too large for
            // long comes back as LONG_MAX, which the upper limit rejects before the narrowing to
            // int.
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0 || n > 100000000)
                return Result<AppOptions>::Fail("--frames needs a whole number of frames, not '" +
                                                v + "'");
            o.frames = static_cast<int>(n);
        } else if (a == "--script") {
            if (!value(o.script)) return Result<AppOptions>::Fail("--script needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return Result<AppOptions>::Fail("--data-dir needs a folder");
        } else if (a == "--server") {
            if (!value(o.server)) return Result<AppOptions>::Fail("--server needs an address");
            if (o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0)
                return Result<AppOptions>::Fail(
                    "--server needs an http:// or https:// address, not '" + o.server + "'");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return Result<AppOptions>::Fail("--screenshot needs a file");
        } else if (a == "--" || a.empty() || a[0] != '-') {
            // "--" lets a project file's name start with a dash.
            if (a == "--" && !value(a)) return Result<AppOptions>::Fail("-- needs a project file");
            // After `-- -house.kvb`, `a` holds "-house.kvb". Only that one argument is exempt:
            // options following it are parsed as usual.
            if (!o.project.empty())
                return Result<AppOptions>::Fail("one project file at a time, not also '" + a + "'");
            o.project = a;
        } else {
            return Result<AppOptions>::Fail("unknown option '" + a + "' (try --help)");
        }
    }
    return Result<AppOptions>::Ok(o);
}

}  // namespace bw
