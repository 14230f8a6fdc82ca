/*
 * Plays battles through taps, direct calls and fired events, and checks who wins, what is paid and
 * saved, and how the game gets back to ProcedureGame. Times count from readyAt, which EnterBattle
 * sets once the fighters are in place, and RunWatchingThrows adds each enemy throw to one list.
 * Swords(0) are the player's and Swords(1) the enemy's. A decided battle stays in ProcedureBattle
 * behind its message box until Confirm, after which frames must run before the procedure changes.
 */
#include "game/battle/procedure_battle.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/state/challenge_rules.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using battletest::BattleTest;

constexpr double Frame = 1.0 / 30;

TEST_F(BattleTest, WithoutATapTheEnemyThrowsOnceAtFiveSecondsAndTheBattleIsLost) {
    EnterBattle(1);
    EXPECT_NEAR(runtime->GetTime().DeltaTime(), Frame, 1e-6) << "the run settings' 30 frames a second";
    const std::int64_t points = PlayerData::Instance().xiuwei;
    EXPECT_EQ(Player()->Hp, 1);
    EXPECT_EQ(Enemy()->Hp, 10);
    // Six seconds cover the 5 s the bar needs and the flight of the sword that follows.
    RunWatchingThrows(6);
    ASSERT_EQ(enemyThrows.size(), 1u);
    EXPECT_NEAR(enemyThrows[0], 5.0, 2 * Frame) << "the bar is full 5 s after the fighters are in place";
    EXPECT_TRUE(Battle()->IsDecided());
    EXPECT_EQ(BoxText("Tex_Title"), "战斗失败");
    EXPECT_EQ(BoxText("Tex_SingleMessage"), "");

    RunWatchingThrows(20);
    // The list keeps growing across calls, so a size still at 1 means no throw in the 20 s just
    // run.
    EXPECT_EQ(enemyThrows.size(), 1u) << "nothing restarts the bar";
    EXPECT_EQ(Procedure(), "ProcedureBattle") << "the box waits for its confirmation";
    EXPECT_EQ(ChallengeData::Instance().TierNumber, 1);
    EXPECT_EQ(PlayerData::Instance().xiuwei, points);

    Confirm();
    RunFrames(1);
    EXPECT_EQ(Procedure(), "ProcedureGame");
    RunSeconds(1);
    EXPECT_EQ(ChallengeData::Instance().TierNumber, 1);
    EXPECT_EQ(PlayerData::Instance().xiuwei, points);
}

TEST_F(BattleTest, AWinAtTierOnePaysOnceMovesToTierTwoAndIsSavedBeforeTheBoxIsConfirmed) {
    EnterBattle(1);
    const std::int64_t points = PlayerData::Instance().xiuwei;
    const std::int64_t reward = *ChallengeRules::Reward(1);
    TapUntilWon(20);
    ASSERT_TRUE(Battle()->IsDecided());
    EXPECT_EQ(PlayerData::Instance().xiuwei, points + reward);
    EXPECT_EQ(ChallengeData::Instance().TierNumber, 2);
    EXPECT_EQ(BoxText("Tex_Title"), "战斗成功");
    EXPECT_EQ(BoxText("Tex_SingleMessage"), "获得" + std::to_string(reward) + "点修为");
    // The figure that saves every few seconds is gone: the win is on disk already.
    EXPECT_EQ(Stored()->GetInt("ChallengeData"), 2);
    // The points come back through a floating-point value, so the equality relies on a total small
    // enough to be held exactly.
    EXPECT_EQ(static_cast<std::int64_t>(Stored()->GetFloat("xiuwei")), points + reward);

    // An enemy killed before its bar is full never throws, and taps after
    // the result throw nothing.
    RunWatchingThrows(8);
    EXPECT_TRUE(enemyThrows.empty());
    EXPECT_EQ(Enemy(), nullptr) << "the dead enemy's object is gone";
    Tap();
    RunFrames(2);
    EXPECT_TRUE(Swords(0).empty());

    Confirm();
    RunFrames(1);
    EXPECT_EQ(Procedure(), "ProcedureGame");
    EXPECT_EQ(GameEntry::UI().GetPanel<PageMessage>(false)->GetObject().ActiveSelf(), false);
    RunSeconds(1);
    EXPECT_EQ(PlayerData::Instance().xiuwei, points + reward) << "paid once";
}

TEST_F(BattleTest, ALateSwordAndASecondResultChangeNothing) {
    EnterBattle(1);
    const std::int64_t points = PlayerData::Instance().xiuwei;
    // One hit from death, and the player's last sword thrown just before
    // the enemy's: both are in the air when the enemy dies.
    for (int i = 0; i < 9; ++i) {
        // Direct damage runs no frames and throws no sword, so the enemy drops from 10 to 1 while
        // the clock stands still.
        Enemy()->GetDamage(1);
    }
    // Subtracting the time already used puts the tap at 4.9 s after the start, a tenth of a second
    // before the enemy's throw, so the player's sword arrives first.
    RunSeconds(4.9 - (runtime->GetTime().ScaledTime() - readyAt));
    Tap();
    RunWatchingThrows(1.5);
    ASSERT_EQ(enemyThrows.size(), 1u) << "the enemy's sword flew";
    ASSERT_TRUE(Battle()->IsDecided());
    EXPECT_EQ(BoxText("Tex_Title"), "战斗成功");
    EXPECT_EQ(Player()->Hp, 1) << "the late sword did nothing";

    // Both results are fired once more by hand. A second win would pay again and move the tier to
    // 3, and a loss would change the title.
    GameEntry::Event().FireNow(nullptr, EndBattleArgs::Create(1));
    GameEntry::Event().FireNow(nullptr, EndBattleArgs::Create(0));
    EXPECT_EQ(BoxText("Tex_Title"), "战斗成功");
    EXPECT_EQ(PlayerData::Instance().xiuwei, points + *ChallengeRules::Reward(1));
    EXPECT_EQ(ChallengeData::Instance().TierNumber, 2);
}

TEST_F(BattleTest, ASwordHitsOnlyNearerThanATenthOfAUnit) {
    EnterBattle(3);
    struct Case {
        float offset;
        int hpLost;
    };
    // The enemy's damage point at the world origin, so distances are exact.
    Enemy()->GetObject().SetLocalPosition({0, 0});
    Enemy()->m_damagePos->SetLocalPosition({0, 0});
    // The limit is exclusive, so 0.1 misses and 0.0999 hits. The case of -0.1 shows that the
    // distance counts and not the signed offset.
    for (Case c : {Case{0.1f, 0}, Case{0.0999f, 1}, Case{0.0f, 1}, Case{-0.1f, 0}}) {
        // Called directly because Tap would run frames, and the sword could fly before it is put
        // in place.
        Player()->AttakEnemey();
        std::vector<SwordEntity*> swords = Swords(0);
        ASSERT_EQ(swords.size(), 1u);
        SwordEntity& sword = *swords[0];
        // Without a parent the local position is the world position, so the offset is exactly the
        // distance to the enemy's damage point.
        sword.GetObject().SetParent(nullptr);
        sword.GetObject().SetLocalPosition({c.offset, 0});
        // A sword without speed stays at its offset through the frames below.
        sword.m_speed = 0;
        const int hp = Enemy()->Hp;
        RunFrames(2);
        EXPECT_EQ(hp - Enemy()->Hp, c.hpLost) << c.offset;
        EXPECT_EQ(Swords(0).size(), c.hpLost == 1 ? 0u : 1u) << c.offset;
        if (!Swords(0).empty()) {
            // A sword that missed is still there and would break the next round's check for
            // exactly one. The frame afterwards lets the destruction take effect.
            Swords(0)[0]->GetObject().Destroy();
            RunFrames(1);
        }
    }
}

TEST_F(BattleTest, AHitFlashesTheTargetRedThenWhite) {
    EnterBattle(2);
    engine::SpriteRenderer* body = Enemy()->m_Renderer.Get();
    Tap();
    bool red = false;
    // The flash is short, so each frame is looked at, for at most one second, instead of guessing
    // the moment.
    for (int i = 0; i < 30 && !red; ++i) {
        RunFrames(1);
        const engine::Color color = body->GetColor();
        red = color.r > 0.99f && color.g < 0.3f && color.b < 0.3f;
    }
    EXPECT_TRUE(red);
    EXPECT_EQ(Enemy()->Hp, 19);
    EXPECT_EQ(Enemy()->Sli_Hp->Value(), 19);
    RunSeconds(0.3);
    EXPECT_EQ(body->GetColor(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(BattleTest, ASwordWhoseThrowerOrTargetIsGoneVanishesWithoutEffect) {
    EnterBattle(2);
    Player()->AttakEnemey();
    ASSERT_EQ(Swords(0).size(), 1u);
    Swords(0)[0]->GetObject().SetParent(nullptr); // outlives its thrower
    Player()->GetObject().Destroy();
    RunFrames(1);
    // The handle to the player yields null once its object is destroyed.
    EXPECT_EQ(Player(), nullptr);
    RunSeconds(1);
    EXPECT_TRUE(Swords(0).empty());
    EXPECT_EQ(Enemy()->Hp, 20);

    // The enemy's sword at a player who is gone.
    RunWatchingThrows(5);
    EXPECT_EQ(enemyThrows.size(), 0u) << "no player to throw at";
    EXPECT_FALSE(Battle()->IsDecided());
}

TEST_F(BattleTest, ASecondBattleStartsWithTheFlagsResetAndTheNewTiersHitPoints) {
    EnterBattle(1);
    TapUntilWon(20);
    Confirm();
    RunSeconds(2);
    ASSERT_EQ(Procedure(), "ProcedureGame");
    // The win has moved the tier to 2, hence the 20 hit points expected below.
    ProcedureBattle& second = EnterBattle(ChallengeData::Instance().TierNumber);
    EXPECT_FALSE(second.m_BattleOver);
    EXPECT_TRUE(second.m_canAttack);
    EXPECT_FALSE(second.IsDecided());
    EXPECT_EQ(Enemy()->Hp, 20);
    EXPECT_EQ(Enemy()->Sli_Hp->MaxValue(), 20);
    // Read before another frame runs, since the bar starts to fill as soon as the fighters are in
    // place.
    EXPECT_EQ(Enemy()->Sli_Action->Value(), 0) << "a new scene, a new bar";
    EXPECT_FALSE(Enemy()->m_battleOver);
    EXPECT_FALSE(Player()->m_battleOver);
    Tap({0, -800}); // over a screen element: a sword all the same
    RunSeconds(0.5);
    EXPECT_EQ(Enemy()->Hp, 19);
}

TEST_F(BattleTest, ATierTheTableLacksPaysNothingAndTheBoxStillLeadsBack) {
    struct Case {
        int tier;
        int next;
    };
    // The next tier is the current one plus 1 even where the table has no row, so -4 leads to -3.
    for (Case c : {Case{0, 1}, Case{-4, -3}, Case{301, 302}}) {
        SCOPED_TRACE(c.tier);
        const std::int64_t points = PlayerData::Instance().xiuwei;
        EnterBattle(c.tier);
        EXPECT_EQ(Enemy()->Hp, ChallengeRules::EnemyHp(c.tier));
        // Cleared after the battle is entered, so the error looked for below must come from
        // handling the result.
        log.Clear();
        // At least 1 damage is dealt, in case a tier outside the table gives the enemy no hit
        // points. With 0 hit points the call still passes 1.
        Enemy()->GetDamage(std::max(Enemy()->Hp, 1));
        EXPECT_EQ(PlayerData::Instance().xiuwei, points);
        EXPECT_EQ(ChallengeData::Instance().TierNumber, c.next);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tbchallenge has no tier " + std::to_string(c.tier)));
        EXPECT_EQ(BoxText("Tex_SingleMessage"), "获得0点修为");
        Confirm();
        // The next round enters a battle again, which has to start from the main game.
        RunSeconds(2);
        EXPECT_EQ(Procedure(), "ProcedureGame");
    }
}

} // namespace
