/*
 * Sends each message to the console, an optional file and the registered sinks, in that order. All
 * settings live in one LogState behind a mutex, which Write holds from the first output to the
 * last sink, so messages from different threads do not interleave. The file is rotated by a
 * running byte count rather than by asking the file system each time. LogCapture is an ordinary
 * sink that stores entries for later queries.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    // Recursive because sinks run with the lock held and may call Log again on the same thread.
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Information;
    std::unique_ptr<std::ofstream> file;
    std::string filePath;
    std::uintmax_t fileBytes = 0;  // size of the file, as far as this process knows
    std::uintmax_t rotateAt = Log::kRotateAtBytes;
};

// Opens `path` for appending if it is a regular file or nothing; `bytes` is its size.
std::unique_ptr<std::ofstream> OpenLogFile(const std::string& path, std::uintmax_t& bytes) {
    // The error_code overloads report failure without throwing, so a bad path cannot raise an
    // exception from these checks.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    bytes = 0;
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) return nullptr;
        // Existing content counts towards the rotation limit, as the file is appended to and not
        // truncated.
        bytes = std::filesystem::file_size(path, error);
        if (error) bytes = 0;
    }
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) return nullptr;
    return file;
}

// Keeps one older file: the current one becomes "<path>.1" and a new one begins.
void Rotate(LogState& state) {
    // Closed before the rename because Windows normally refuses to rename an open file. If the
    // rename fails, the same file is reopened and its real size read back, so the next message
    // tries again.
    state.file.reset();
    std::error_code error;
    std::filesystem::rename(state.filePath, state.filePath + ".1", error);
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
    // An owned copy supplies the terminating null that a string_view lacks and that c_str() needs
    // below.
    LogEntry entry{level, std::string(text)};
    // Relies on LogLevel being declared in rising severity.
    if (state.console && level >= state.consoleLevel) {
        std::FILE* out = level == LogLevel::Information ? stdout : stderr;
        std::fprintf(out, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
    }
    if (state.file && *state.file) {
        // Checked before writing, so the message that crosses the limit stays in the old file:
        // with a limit of 100, a 20-byte line at 95 brings it to 115, and the next message
        // rotates.
        if (state.fileBytes >= state.rotateAt) Rotate(state);
    }
    // Tested again because Rotate leaves no stream when reopening fails; the message then still
    // reaches the sinks.
    if (state.file && *state.file) {
        const char* name = LogLevelName(level);
        *state.file << '[' << name << "] " << entry.text << '\n';
        // Flushed per message so that lines already logged survive a crash of the process.
        state.file->flush();
        // "[info] hi\n" is 4 + 4 + 2 = 10 bytes; the 4 covers both brackets, the space and the
        // newline.
        state.fileBytes += std::char_traits<char>::length(name) + 4 + entry.text.size();  // "[name] text\n"
    }
    // Copy so a sink may add or remove sinks while it runs.
    std::vector<SinkEntry> sinks = state.sinks;
    // A sink removed by an earlier one still gets this message, while one added now starts with
    // the next.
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
    state.file.reset();
    state.filePath = path;
    state.rotateAt = rotateAtBytes;
    // Closing counts as success; false means that the file could not be opened and file output is
    // off.
    if (path.empty()) return true;
    state.file = OpenLogFile(path, state.fileBytes);
    return state.file != nullptr;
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
