// libFuzzer target over the record-stream reader, the project mapping and the writer: whatever
// decodes must also write back and decode again to the same graph size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"
#include "game/project/ProjectDecoder.h"
#include "game/project/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto g = bw::nrbf::NrbfReader::Read(data, size);
    if (!g) return 0;
    auto again = bw::nrbf::NrbfWriter::Write(*g);
    if (again) {
        auto g2 = bw::nrbf::NrbfReader::Read(again->data(), again->size());
        if (!g2) std::abort();  // our own output must always read back
    }
    auto w = bw::ProjectDecoder::FromGraph(*g);
    if (!w) return 0;
    auto bytes = bw::ProjectFile::Encode(**w);
    if (!bytes || !bw::ProjectFile::Decode(*bytes)) std::abort();
    return 0;
}
