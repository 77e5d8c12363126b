#pragma once

#include <string>

namespace engine {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// this object goes. Tests use one as data folder so runs never share or keep files.
class TemporaryFolder {
public:
    // `prefix` starts the folder's name ("parkidle-" + six random characters by default).
    explicit TemporaryFolder(const std::string& prefix = "parkidle-");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made (an error was logged).
    const std::string& Path() const { return path_; }
    // Path() joined with a name inside it.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace engine
