/*
 * Creates a uniquely named folder on construction and deletes the whole tree on destruction. path_
 * links the two: it stays empty when creation failed, and the destructor then removes nothing.
 */
#include "engine/platform/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp picks a name nobody else holds and creates it in one step.
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable, null-terminated
    // copy; pattern keeps the template for the error message.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) {
        path_ = buffer.data();
    } else {
        Log::Error("TemporaryFolder: could not create " + pattern + ": " + std::strerror(errno));
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace engine
