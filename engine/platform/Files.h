#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Result.h"

namespace bw {

/// Whole-file access. Writes go to a temporary file, are flushed to disk and renamed over the
/// target, so a crash never leaves half a file.
class Files {
public:
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    /// Creates the folder and its parents (mode 0700 for new ones).
    static Status CreateDirectory(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    /// Reads a regular file (or a link to one) of at most `maxBytes`, for files that come from
    /// outside: FIFOs, devices and folders are refused without blocking, and the size is checked
    /// before anything is read. The error says why ("too large: ...", "not a regular file").
    static Result<std::vector<uint8_t>> ReadRegular(const std::string& path, size_t maxBytes);
    /// Deletes the temporary files ("*.tmp") that writes cut short by a crash left in a folder;
    /// answers how many went.
    static int RemoveStaleTemporaries(const std::string& folder);
    /// Where an atomic write may be stopped on purpose, to show what a crash there leaves.
    enum class FailPoint { None, AfterTempWritten };
    static Status WriteAtomic(const std::string& path, const void* data, size_t size,
                              FailPoint fail = FailPoint::None, unsigned mode = 0644);
    static Status WriteAtomic(const std::string& path, const std::string& text,
                              FailPoint fail = FailPoint::None, unsigned mode = 0644) {
        return WriteAtomic(path, text.data(), text.size(), fail, mode);
    }
    static Status Delete(const std::string& path);
    static Status Rename(const std::string& from, const std::string& to);
    /// Names (not paths) of the entries of a folder, in file-system order, without "." and "..".
    static std::vector<std::string> List(const std::string& folder);
    /// Last modification time, seconds since the epoch.
    static std::optional<std::time_t> LastWriteTime(const std::string& path);
    /// Joins two path pieces with exactly one '/'.
    static std::string Join(const std::string& a, const std::string& b);
    /// The folder part of a path ("" when it has none).
    static std::string Parent(const std::string& path);
};

}  // namespace bw
