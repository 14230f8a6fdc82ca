#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// `text` with every control character written as an escape (\n, \r, \t,
// \x1b, and C1 controls as \u0085), so that a value from outside (a saved
// string, a file name, a line of a script) can neither forge a log line nor
// drive the terminal. Other UTF-8 text, Chinese included, is kept.
std::string EscapeControls(std::string_view text);

// The engine log: one process-wide logger over spdlog with a console sink
// on stderr (stdout is kept for the headless summary) and an optional file
// sink. Messages are never a format string, and are written through
// EscapeControls: one entry is one line, whatever values it quotes.
class EngineLog {
public:
    static void Info(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Error(std::string_view msg);
    static void Write(LogLevel level, std::string_view msg);

    // Adds a file sink; a failure to open the file is reported and ignored.
    static void AddFileSink(const std::string& path);
    // Console output on or off (tests that log thousands of lines turn it off).
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Collects every line written to the engine log while it lives, from any
// thread. Tests use it to check messages; several may be alive at once.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Whether a line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    // Whether any line contains the text.
    bool Contains(std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

    void Append(LogLevel level, std::string text);

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
};

} // namespace engine
