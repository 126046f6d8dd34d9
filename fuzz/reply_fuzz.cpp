// libFuzzer target over the reply reader: any input either fails as a whole or reads into a reply
// that writes and reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/online/ReplyXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto r = bw::ReplyXml::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r) return 0;
    const std::string once = bw::ReplyXml::Write(*r);
    auto again = bw::ReplyXml::Read(once);
    if (!again || bw::ReplyXml::Write(*again) != once) std::abort();
    return 0;
}
