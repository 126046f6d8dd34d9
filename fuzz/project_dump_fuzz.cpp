// libFuzzer target over what `boxwright-file dump` and `pack` do: whatever the reader accepts
// must dump as strict JSON (no text a JSON parser refuses), that JSON must pack again, and the
// packed stream must read back and pack again to the same dump.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/project/NrbfJson.h"
#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto g = bw::nrbf::NrbfReader::Read(data, size);
    if (!g) return 0;
    std::string text;
    try {
        text = bw::nrbf::GraphToJson(*g).dump(1);  // strict: throws on text that is not UTF-8
    } catch (const nlohmann::json::exception&) {
        std::abort();
    }
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) std::abort();
    auto packed = bw::nrbf::GraphFromJson(json);
    if (!packed) std::abort();  // our own dump must pack
    auto bytes = bw::nrbf::NrbfWriter::Write(*packed);
    if (!bytes) return 0;  // the writer may refuse what it cannot express; that is reported
    auto again = bw::nrbf::NrbfReader::Read(bytes->data(), bytes->size());
    if (!again) std::abort();
    // The writer keeps only what the root reaches, so the first pack may drop objects; from then
    // on a dump, pack and read must give the same dump.
    std::string normal = bw::nrbf::GraphToJson(*again).dump(1);
    auto repacked = bw::nrbf::NrbfWriter::Write(*again);
    if (!repacked) std::abort();
    auto third = bw::nrbf::NrbfReader::Read(repacked->data(), repacked->size());
    if (!third || bw::nrbf::GraphToJson(*third).dump(1) != normal) std::abort();
    return 0;
}
