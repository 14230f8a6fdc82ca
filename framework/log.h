#pragma once

#include <string_view>

// The framework's logging facade: one line to the engine log at a level,
// written exactly as given (no prefix, no formatting); callers build their
// own lines.
class Log {
public:
    static void Info(std::string_view msg);
    // For trouble the program carries on from, such as a saved time that
    // cannot be read. The double r is the name its callers know; keep it.
    static void Warrning(std::string_view msg);
    static void Error(std::string_view msg);
};
