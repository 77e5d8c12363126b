#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/LinkSafeFile.h"

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Information;
    int file = -1;  // descriptor of the log file, -1 when none
    std::string filePath;
    std::uintmax_t fileBytes = 0;  // size of the file, as far as this process knows
    std::uintmax_t rotateAt = Log::kRotateAtBytes;
};

// Opens `path` for appending if it is a regular file or nothing; `bytes` is its size. Never
// through a link, and never blocking on a FIFO.
int OpenLogFile(const std::string& path, std::uintmax_t& bytes) {
    bytes = 0;
    const int fd = LinkSafeFile::Open(path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    bytes = static_cast<std::uintmax_t>(info.st_size);
    return fd;
}

void CloseLogFile(LogState& state) {
    if (state.file >= 0) ::close(state.file);
    state.file = -1;
}

void Append(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk: the line is lost, the game goes on
        done += static_cast<std::size_t>(n);
    }
}

// Keeps one older file: the current one becomes "<path>.1" and a new one begins.
void Rotate(LogState& state) {
    CloseLogFile(state);
    // rename replaces whatever is at "<path>.1", a link included, without following it.
    ::rename(state.filePath.c_str(), (state.filePath + ".1").c_str());
    LinkSafeFile::MoveLinkAside(state.filePath, "Log file");
    state.file = OpenLogFile(state.filePath, state.fileBytes);
}

LogState& State() {
    // Built on first use, so logging works even from the initializers of other static objects.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Information: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Information, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogEntry entry{level, std::string(text)};
    if (state.console && level >= state.consoleLevel) {
        std::FILE* out = level == LogLevel::Information ? stdout : stderr;
        std::fprintf(out, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
    }
    if (state.file >= 0 && state.fileBytes >= state.rotateAt) Rotate(state);
    if (state.file >= 0) {
        const std::string line = std::string("[") + LogLevelName(level) + "] " + entry.text + "\n";
        Append(state.file, line);
        state.fileBytes += line.size();
    }
    // Copy so a sink may add or remove sinks while it runs.
    std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& sink : sinks) sink.sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& s) { return s.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

bool Log::ConsoleEnabled() { return State().console; }

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool Log::SetLogFile(const std::string& path, std::uintmax_t rotateAtBytes) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLogFile(state);
    state.filePath = path;
    state.rotateAt = rotateAtBytes;
    if (path.empty()) return true;
    // Said once the file is open, so the file tells it too.
    const std::optional<LinkSafeFile::MovedLink> moved = LinkSafeFile::MoveLinkAside(path, "Log file");
    state.file = OpenLogFile(path, state.fileBytes);
    if (moved) Write(moved->stayed ? LogLevel::Error : LogLevel::Warning, moved->note);
    return state.file >= 0;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address until its destructor removes
    // the sink.
    sinkId_ = Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogEntry& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const LogEntry& e : entries_)
        if (e.text == text) ++n;
    return n;
}

}  // namespace engine
