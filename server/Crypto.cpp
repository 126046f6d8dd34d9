/*
 * Wraps libsodium for random hex strings, token hashes, password hashes and comparing secrets, and
 * adds a strict Base64 decoder beside an encoder. Hashing and checking a password both pass
 * through one process-wide gate, so only a few of these memory-heavy computations run together.
 * Init must succeed before the other functions are used. Failures come back as values: false, an
 * empty string or nullopt.
 */
#include "server/Crypto.h"

#include <sodium.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace bw::server::crypto {
namespace {

// Bounds how many password hashes are computed at once (memory, not time, is the limit).
class Gate {
public:
    // Half the hardware threads, from 1 to 4: 6 threads give 3 slots, 16 give 4. An unknown count
    // is reported as 0 and still gives 1.
    Gate() : free_(std::clamp<int>(int(std::thread::hardware_concurrency()) / 2, 1, 4)) {}
    void Enter() {
        std::unique_lock l(m_);
        // The condition is tested under the lock, so a spurious wakeup or two threads racing for
        // the last slot can't push free_ below zero.
        cv_.wait(l, [&] { return free_ > 0; });
        --free_;
    }
    void Leave() {
        std::lock_guard l(m_);
        ++free_;
        cv_.notify_one();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int free_;
};
Gate& HashGate() {
    static Gate g;
    return g;
}
// Holds a slot for its scope, so every return path gives it back. One thread must not nest two:
// with a single slot it would wait for itself.
struct Pass {
    Pass() { HashGate().Enter(); }
    ~Pass() { HashGate().Leave(); }
};

std::string ToHex(const unsigned char* b, size_t n) {
    std::string out(n * 2, '\0');
    // sodium_bin2hex also writes a terminator; the extra byte is the string's own.
    sodium_bin2hex(out.data(), out.size() + 1, b, n);
    return out;
}

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The key of token hashes is fixed per build, not secret: its only job is to make hashes of
// this service distinct from plain hashes of the same tokens.
constexpr unsigned char kTokenKey[crypto_generichash_KEYBYTES] = "boxwright-session-token-hash-v1";

}  // namespace

// A repeated call returns 1 from sodium_init, which also counts as success.
bool Init() { return sodium_init() >= 0; }

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

// The same token gives the same 64 hex digits each time, so hashes can be compared directly.
// Changing the key would make earlier hashes stop matching.
std::string TokenHash(std::string_view token) {
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), kTokenKey, sizeof kTokenKey);
    return ToHex(out, sizeof out);
}

// The result carries its own random salt and cost settings, so hashing one password twice gives
// different strings. Empty means the computation failed, typically for lack of memory.
std::string HashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    Pass pass;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

bool CheckPassword(const std::string& hash, std::string_view password) {
    // Tested before taking a slot, so an impossible hash neither waits nor computes.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    Pass pass;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Takes the same time wherever the bytes differ; it needs equal lengths, hence the check
    // above.
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> DecodeBase64(std::string_view text, bool lineBreaks, size_t maxBytes) {
    std::string out;
    // Capped so that a long text can't reserve more than the caller's limit.
    out.reserve(std::min(maxBytes, text.size() / 4 * 3));
    int group[4];
    int n = 0;
    bool ended = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineBreaks && (c == '\r' || c == '\n')) {
            // A carriage return is accepted only with its line feed, which is skipped too; a lone
            // line feed is fine.
            if (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return std::nullopt;
            if (c == '\r') ++i;
            continue;
        }
        if (ended) return std::nullopt;  // nothing may follow the padding
        if (c == '=') {
            // "xx==" or "xxx=" only.
            if (n == 2 && i + 1 < text.size() && text[i + 1] == '=') {
                // The unused low bits must be zero, so each byte string has one spelling: "QQ=="
                // decodes to "A", while "QR==" is refused.
                if (group[1] & 0x0F) return std::nullopt;
                out += char((group[0] << 2) | (group[1] >> 4));
                ++i;
            } else if (n == 3) {
                if (group[2] & 0x03) return std::nullopt;
                out += char((group[0] << 2) | (group[1] >> 4));
                out += char(((group[1] & 0x0F) << 4) | (group[2] >> 2));
            } else {
                return std::nullopt;
            }
            n = 0;
            ended = true;
            if (out.size() > maxBytes) return std::nullopt;
            continue;
        }
        const int v = Sextet(c);
        if (v < 0) return std::nullopt;
        group[n++] = v;
        if (n == 4) {
            out += char((group[0] << 2) | (group[1] >> 4));
            out += char(((group[1] & 0x0F) << 4) | (group[2] >> 2));
            out += char(((group[2] & 0x03) << 6) | group[3]);
            n = 0;
            // Checked after each group, so the output overshoots the limit by three bytes at most.
            if (out.size() > maxBytes) return std::nullopt;
        }
    }
    // Unfinished groups are refused, so padding is required: "QQ" fails.
    if (n != 0) return std::nullopt;
    return out;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    // Drops the terminator that the encoded length includes.
    out.resize(out.size() - 1);
    return out;
}

}  // namespace bw::server::crypto
