/*
 * Joins the steps between a WorldData and its bytes: encoding goes through the graph to the
 * writer, decoding through the reader to the decoder, and failures come back in the Result.
 */
#include "game/project/ProjectFile.h"

#include "engine/platform/Files.h"
#include "game/project/NrbfReader.h"
#include "game/project/NrbfWriter.h"
#include "game/project/ProjectDecoder.h"
#include "game/project/ProjectEncoder.h"

namespace bw {

Result<std::vector<uint8_t>> ProjectFile::Encode(const WorldData& world) {
    return nrbf::NrbfWriter::Write(ProjectEncoder::ToGraph(world));
}

Result<std::shared_ptr<WorldData>> ProjectFile::Decode(const uint8_t* data, size_t size) {
    auto graph = nrbf::NrbfReader::Read(data, size);
    if (!graph) return Result<std::shared_ptr<WorldData>>::Fail(graph.error);
    return ProjectDecoder::FromGraph(*graph);
}

Result<std::shared_ptr<WorldData>> ProjectFile::Read(const std::string& path) {
    auto bytes = Files::ReadRegular(path, kMaxFileBytes);
    if (!bytes)
        return Result<std::shared_ptr<WorldData>>::Fail("the file cannot be read (" + bytes.error +
                                                        ")");
    // Only a failed read gets the prefix above; errors from decoding pass through unchanged.
    return Decode(*bytes);
}

}  // namespace bw
