/*
 * Wraps POSIX and stream calls for whole files, folders and path strings, and turns failures into
 * a Status, a Result or an empty value. WriteAtomic fills a neighbouring ".tmp" file and renames
 * it over the target; RemoveStaleTemporaries clears such files after an interrupted run. Join and
 * Parent work on the text alone and never touch the disk. No state is kept between calls.
 */
#include "engine/platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bw {

namespace {
// Reads errno, so it must run straight after the failing call, before close or unlink can
// overwrite the value.
std::string Err(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

bool Files::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Status Files::CreateDirectory(const std::string& path) {
    if (path.empty()) return Status::Fail("cannot create a folder with an empty name");
    if (IsDirectory(path)) return Status::Ok();
    std::string parent = Parent(path);
    // Missing parents are made first, from the top down: with only "/a" present, "/a/b/c" creates
    // "/a/b" and then "/a/b/c". The parent of "/" is "/" itself, so the comparison with path stops
    // endless recursion.
    if (!parent.empty() && parent != path && !IsDirectory(parent)) {
        Status s = CreateDirectory(parent);
        if (!s) return s;
    }
    // EEXIST is tolerated because another process may have created the folder since the check. The
    // next test catches the case where the name belongs to something other than a folder.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Status::Fail(Err("cannot create folder", path));
    if (!IsDirectory(path)) return Status::Fail("not a folder: " + path);
    return Status::Ok();
}

std::optional<std::vector<uint8_t>> Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Opening a folder as a stream can succeed on Linux, so it is ruled out explicitly.
    if (!in || IsDirectory(path)) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in || IsDirectory(path)) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

Result<std::vector<uint8_t>> Files::ReadRegular(const std::string& path, size_t maxBytes) {
    using R = Result<std::vector<uint8_t>>;
    // Non-blocking open: opening a FIFO for reading would otherwise wait for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return R::Fail(std::strerror(errno));
    struct stat st;
    // The check uses the open descriptor, so it describes the very file that will be read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::Fail("not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return R::Fail("too large: " + std::to_string(st.st_size) + " bytes, at most " +
                       std::to_string(maxBytes));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The reported size is only a first guess; the loop reads until end of file, so a file that
    // shrinks or grows is handled too.
    std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        // A file that grows while we read is cut at the cap plus one byte, then refused.
        if (got == data.size()) {
            if (data.size() > maxBytes) break;
            // With a cap of 10000 and a full buffer of 9000, the buffer grows to 10001. The extra
            // byte is what tells a file of exactly the cap from a longer one.
            data.resize(std::min(maxBytes + 1, data.size() + 4096));
        }
        ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is saved before close, which may change errno.
            std::string e = std::strerror(errno);
            ::close(fd);
            return R::Fail(e);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes)
        return R::Fail("too large: more than " + std::to_string(maxBytes) + " bytes");
    // Trims the unused space that was added to detect the end of the file.
    data.resize(got);
    return R::Ok(std::move(data));
}

// Must not run while a WriteAtomic into the same folder is under way, since deleting its temporary
// file would make the rename fail. Any regular file with the suffix goes, whoever made it.
int Files::RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    for (const auto& name : List(folder)) {
        // A file named just ".tmp" is kept, as it has no target name before the suffix.
        if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        std::string path = Join(folder, name);
        struct stat st;
        // lstat looks at the entry itself, so symbolic links are left in place.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

Status Files::WriteAtomic(const std::string& path, const void* data, size_t size, FailPoint fail,
                          unsigned mode) {
    // Sits beside the target because rename can't cross file systems. The name is fixed, so a path
    // needs a single writer at a time.
    std::string tmp = path + ".tmp";
    // Truncation clears what an interrupted write left. The umask may remove bits from mode here,
    // so fchmod sets it again.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return Status::Fail(Err("cannot write", path));
    ::fchmod(fd, mode);
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string e = Err("cannot write", path);
            ::close(fd);
            ::unlink(tmp.c_str());
            return Status::Fail(e);
        }
        // write may accept only part of the data, so the loop continues from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        std::string e = Err("cannot flush", path);
        ::close(fd);
        ::unlink(tmp.c_str());
        return Status::Fail(e);
    }
    ::close(fd);
    // Leaves the temporary file in place on purpose, as a crash would, with the target untouched.
    if (fail == FailPoint::AfterTempWritten)
        return Status::Fail("write of " + path + " stopped after the temporary file");
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string e = Err("cannot replace", path);
        ::unlink(tmp.c_str());
        return Status::Fail(e);
    }
    // The rename is durable only once the folder itself is flushed.
    std::string dir = Parent(path);
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Status::Ok();
}

Status Files::Delete(const std::string& path) {
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Status::Fail(Err("cannot delete", path));
    return Status::Ok();
}

Status Files::Rename(const std::string& from, const std::string& to) {
    // An existing file at the destination is replaced.
    if (::rename(from.c_str(), to.c_str()) != 0) return Status::Fail(Err("cannot rename", from));
    return Status::Ok();
}

std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> out;
    DIR* d = ::opendir(folder.c_str());
    // A folder that can't be opened gives the same empty list as an empty one.
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        out.emplace_back(e->d_name);
    }
    ::closedir(d);
    return out;
}

std::optional<std::time_t> Files::LastWriteTime(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_mtime;
}

std::string Files::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    bool as = a.back() == '/', bs = b.front() == '/';
    // "a/" and "/b" give "a/b". An absolute second piece doesn't replace the first: "/x" and "/y"
    // give "/x/y".
    if (as && bs) return a + b.substr(1);
    if (as || bs) return a + b;
    return a + "/" + b;
}

std::string Files::Parent(const std::string& path) {
    auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return "";
    // Keeps the root for top-level names: the parent of "/a" is "/", while a bare "a" has none.
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

}  // namespace bw
