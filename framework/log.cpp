/*
 * Hands each message straight to the engine's log, one engine call per level.
 */
#include "framework/log.h"

#include "engine/log.h"

void Log::Info(std::string_view msg) {
    engine::EngineLog::Info(msg);
}
void Log::Warrning(std::string_view msg) {
    engine::EngineLog::Warning(msg);
}
void Log::Error(std::string_view msg) {
    engine::EngineLog::Error(msg);
}
