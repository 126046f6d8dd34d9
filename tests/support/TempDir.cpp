/*
 * Ties a unique folder's lifetime to an object's.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace bw::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "boxwright-test-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create temporary folder");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Passing ec keeps filesystem errors from throwing in the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace bw::test
