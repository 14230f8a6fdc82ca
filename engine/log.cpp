/*
 * Sends engine messages through one shared spdlog logger to stderr, to optional files and to the
 * live LogCapture objects. Write escapes control characters first, so every sink gets the same
 * single-line text. Captures are not sinks themselves: they register with the permanent
 * CaptureHub, which copies each line to them under a lock.
 */
#include "engine/log.h"

#include <algorithm>
#include <atomic>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

// Forwards every line to the captures alive at the time; one permanent sink
// so that no sink list is edited while another thread logs.
class CaptureHub final : public spdlog::sinks::base_sink<std::mutex> {
public:
    void Add(LogCapture* capture) {
        std::lock_guard lock(m_capturesMutex);
        m_captures.push_back(capture);
    }
    // Takes the same lock as delivery, so it waits for a line being handed out. Once it returns,
    // the hub no longer touches the capture and it can be destroyed.
    void Remove(LogCapture* capture) {
        std::lock_guard lock(m_capturesMutex);
        m_captures.erase(std::remove(m_captures.begin(), m_captures.end(), capture), m_captures.end());
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Critical counts as Error, and trace and debug count as Info, since LogLevel has only
        // three values.
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        std::string text(msg.payload.data(), msg.payload.size());
        // Held while each capture takes its own lock in Append. Append must therefore not log, as
        // that would come back here and wait on a lock its own thread holds.
        std::lock_guard lock(m_capturesMutex);
        for (LogCapture* capture : m_captures) {
            capture->Append(level, text);
        }
    }
    void flush_() override {}

private:
    std::mutex m_capturesMutex;
    std::vector<LogCapture*> m_captures;
};

struct LogState {
    std::shared_ptr<CaptureHub> hub = std::make_shared<CaptureHub>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        console->set_pattern("%^[%l]%$ %v");
        logger = std::make_shared<spdlog::logger>("engine", spdlog::sinks_init_list{console, hub});
        // The logger itself filters nothing; each sink's own level decides what it shows.
        logger->set_level(spdlog::level::trace);
        // Warnings and errors are flushed at once, while Info lines may wait in a file's buffer
        // until a later flush.
        logger->flush_on(spdlog::level::warn);
    }
};

// Built on first use, which is thread-safe and lets code that runs before main log too. A static
// LogCapture calls this in its constructor, so the state is finished first and destroyed after it.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

std::string EscapeControls(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative, fail the
        // range test below and index hex out of bounds.
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls are U+0080..U+009F, two bytes in UTF-8.
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            const auto code = static_cast<unsigned char>(text[i + 1]);
            out += "\\u00";
            out += hex[code >> 4];
            out += hex[code & 0xf];
            ++i;
            continue;
        }
        // Lead and continuation bytes of UTF-8 are all 0x80 or above, so they pass here unchanged.
        if (byte >= 0x20 && byte != 0x7f) {
            out += text[i];
            continue;
        }
        switch (byte) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Two hex digits, high half first: byte 0x07 becomes \x07.
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

void EngineLog::Write(LogLevel level, std::string_view msg) {
    // Most messages need no escaping and skip the copy. 0xc2 only may start a C1 control, so such
    // text takes the slow path and can come out unchanged. A new kind of escape in EscapeControls
    // must be matched here, or lines holding it are written raw.
    const bool plain = std::none_of(msg.begin(), msg.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || byte == 0xc2;
    });
    // Must stay alive until the log call, because line may point into it.
    const std::string escaped = plain ? std::string() : EscapeControls(msg);
    const std::string_view line = plain ? msg : std::string_view(escaped);
    // The string_view overload never formats, so braces are written as given.
    State().logger->log(ToSpd(level), spdlog::string_view_t(line.data(), line.size()));
}

void EngineLog::Info(std::string_view msg) {
    Write(LogLevel::Info, msg);
}
void EngineLog::Warning(std::string_view msg) {
    Write(LogLevel::Warning, msg);
}
void EngineLog::Error(std::string_view msg) {
    Write(LogLevel::Error, msg);
}

void EngineLog::AddFileSink(const std::string& path) {
    try {
        // The true truncates: an existing file at this path is emptied when it is opened.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        State().logger->sinks().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        Error(std::string("cannot open log file '") + path + "': " + e.what());
    }
}

void EngineLog::SetConsoleEnabled(bool enabled) {
    // Only the console sink changes level, so files and captures still get every line.
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() {
    State().hub->Add(this);
}
LogCapture::~LogCapture() {
    State().hub->Remove(this);
}

// Returns a copy made under the lock, since another thread may append and move the entries at any
// moment.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

// Entries hold the escaped text, so a message logged with a line break is found by searching for a
// backslash and an n, not for the break itself.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

void LogCapture::Append(LogLevel level, std::string text) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({level, std::move(text)});
}

} // namespace engine
