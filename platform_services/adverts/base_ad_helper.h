#pragma once

#include <chrono>

// A base for advert helpers that keep their own state: set-up asks for the
// player's permission, and a show records when it started. The TopOn
// helper is static and does not use it.
class BaseAdHelper {
public:
    BaseAdHelper() = default;
    virtual ~BaseAdHelper() = default;

    virtual void InitAd() { RequestPermission(); }
    virtual void RequestPermission() {}
    virtual void LoadAd() {}
    virtual void PlayAd() { startTime = std::chrono::system_clock::now(); }

    // When the latest advert was shown; the clock's epoch before the first.
    std::chrono::system_clock::time_point startTime{};
};
