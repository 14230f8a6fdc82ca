#pragma once

#include "framework/event_arg_base.h"

// A challenge screen's enter button: the main game moves on to a battle.
class EnterBattleArgs final : public TamsuFramework::Event::EventArgOf<EnterBattleArgs> {
public:
    static EnterBattleArgs* Create() { return Acquire(); }
};

// One side of a battle died: 0 the enemy, 1 the player.
class EndBattleArgs final : public TamsuFramework::Event::EventArgOf<EndBattleArgs> {
public:
    int SuccessType = 0;

    static EndBattleArgs* Create(int successType) {
        EndBattleArgs* args = Acquire();
        args->SuccessType = successType;
        return args;
    }
};
