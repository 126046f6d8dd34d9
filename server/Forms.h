#pragma once
#include <map>
#include <string>
#include <string_view>

namespace bw::server::forms {

/// The fields of a URL-encoded body ("a=1&b=x%20y"; "+" is a space). A broken escape stays as
/// written. Repeated names keep every value, the first one first.
std::multimap<std::string, std::string> Parse(std::string_view body);
/// Percent-encoding of everything but unreserved characters.
std::string Encode(std::string_view text);
/// The value of cookie `name` in a Cookie header. The game sends back the whole Set-Cookie
/// value it received, attributes and all, so pairs without "=" and attributes are skipped.
std::string CookieValue(std::string_view header, std::string_view name);
/// A Set-Cookie value for the session: HttpOnly, SameSite=Lax, for the whole site. An empty
/// token with age 0 ends the cookie.
std::string SessionCookie(const std::string& name, const std::string& token, long long maxAge,
                          bool secure);

}  // namespace bw::server::forms
