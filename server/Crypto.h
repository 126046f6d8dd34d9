#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bw::server::crypto {

/// Must be called once before anything else here.
bool Init();
/// `bytes` random bytes as lower-case hex (32 bytes give the 64 characters of a session token).
std::string RandomHex(size_t bytes);
/// A keyed hash of a token, as kept in the database: a copy of the database signs nobody in.
std::string TokenHash(std::string_view token);
/// An argon2id hash string of `password`, at least at the interactive limits. At most a few run
/// at once, because each takes tens of megabytes.
std::string HashPassword(std::string_view password);
bool CheckPassword(const std::string& hash, std::string_view password);
/// Compares without leaking where two texts differ.
bool SameSecret(std::string_view a, std::string_view b);

/// Standard Base64 with padding, nothing else: none when a character outside the alphabet, a
/// missing or misplaced pad, or non-zero unused bits appear. `lineBreaks` also allows CR LF
/// (or LF) between groups, as MIME writers wrap at 76 characters. Decoding stops with none
/// once the output would exceed `maxBytes`.
std::optional<std::string> DecodeBase64(std::string_view text, bool lineBreaks, size_t maxBytes);
std::string EncodeBase64(std::string_view bytes);

}  // namespace bw::server::crypto
