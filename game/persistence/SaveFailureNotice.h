#pragma once

#include <functional>
#include <string>

namespace game {

// Watches the log for the first failure to store progress (the save file, the stored
// preferences, the data folder) and says it once, in one line, through `say`: a headless run
// whose log goes to a file only must not lose progress without a word on its console.
class SaveFailureNotice {
public:
    explicit SaveFailureNotice(std::function<void(const std::string&)> say);
    ~SaveFailureNotice();
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    bool said() const { return said_; }

private:
    std::function<void(const std::string&)> say_;
    int sinkId_ = -1;
    bool said_ = false;
};

}  // namespace game
