#pragma once

#include <cstdint>

#include "framework/event_arg_base.h"

// What the game model announces after each change of the saved records,
// fired at once on the main thread with sender null. A page that shows a
// record subscribes while it is open and refreshes itself from the records;
// the arguments say what changed so it can tell a tap from the rest.

// Where a change of the points came from.
enum class XiuweiCause {
    Tap,
    Building,
    Idle,
    OfflineClaim,
    Compensation,
    Upgrade,
    Battle,
    Tribulation,
    TimeWarp,
};

// The points changed by Delta (negative for a spending or a loss).
class XiuweiChangedArgs final : public TamsuFramework::Event::EventArgOf<XiuweiChangedArgs> {
public:
    std::int64_t Delta = 0;
    XiuweiCause Cause = XiuweiCause::Tap;

    static XiuweiChangedArgs* Create(std::int64_t delta, XiuweiCause cause) {
        XiuweiChangedArgs* args = Acquire();
        args->Delta = delta;
        args->Cause = cause;
        return args;
    }
    void Clear() override {
        Delta = 0;
        Cause = XiuweiCause::Tap;
    }
};

// The player's level is now Level.
class LevelChangedArgs final : public TamsuFramework::Event::EventArgOf<LevelChangedArgs> {
public:
    int Level = 0;

    static LevelChangedArgs* Create(int level) {
        LevelChangedArgs* args = Acquire();
        args->Level = level;
        return args;
    }
    void Clear() override { Level = 0; }
};

// Building Building is now at Level.
class BuildLevelChangedArgs final : public TamsuFramework::Event::EventArgOf<BuildLevelChangedArgs> {
public:
    int Building = 0;
    int Level = 0;

    static BuildLevelChangedArgs* Create(int building, int level) {
        BuildLevelChangedArgs* args = Acquire();
        args->Building = building;
        args->Level = level;
        return args;
    }
    void Clear() override {
        Building = 0;
        Level = 0;
    }
};

// The challenge tier is now TierNumber.
class TierChangedArgs final : public TamsuFramework::Event::EventArgOf<TierChangedArgs> {
public:
    int TierNumber = 0;

    static TierChangedArgs* Create(int tierNumber) {
        TierChangedArgs* args = Acquire();
        args->TierNumber = tierNumber;
        return args;
    }
    void Clear() override { TierNumber = 0; }
};

// One of the idle-time records changed: the banks, the adverts left or the
// time of the last claim; a page reads them afresh.
class RiguiChangedArgs final : public TamsuFramework::Event::EventArgOf<RiguiChangedArgs> {
public:
    static RiguiChangedArgs* Create() { return Acquire(); }
};
