#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Information;
    std::string text;
};

// The engine's log: three levels, any number of sinks. The console sink is on by
// default; a file sink is added once the data folder is known.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Console output can be silenced (tests, the simulator's quiet mode).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Messages below this level are not printed on the console (sinks still get them).
    static void SetConsoleLevel(LogLevel level);

    // Appends every message to this file (created if missing). Empty path closes it. Once the
    // file holds `rotateAtBytes`, it is renamed to "<path>.1" (replacing the one before) and a
    // new file begins, so the log keeps at most about twice that much. Only a regular file is
    // written: a symbolic link at the path is never followed but moved aside as
    // "<path>.corrupt-<time>" with a warning, and anything else (a FIFO would block) is refused.
    static constexpr std::uintmax_t kRotateAtBytes = std::uintmax_t{1} << 20;
    static bool SetLogFile(const std::string& path, std::uintmax_t rotateAtBytes = kRotateAtBytes);
};

// Records every message while alive; the test suite's view of the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // Number of entries whose text equals `text` exactly.
    int Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    int sinkId_ = -1;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
