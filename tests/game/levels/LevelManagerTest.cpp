/*
 * Checks the rules that turn a level number or a challenge date into difficulty, board size and
 * hardness, with tables of inputs that include neighbours on both sides of a border. These rules
 * are static functions that read a LevelContext; the lookup of level data alone goes through a
 * LevelManager object and its levelDatabase pointer. For the board size the tests also fix the
 * number and order of random draws, because a change there would alter what a given seed yields.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/levels/LevelManager.h"

namespace {
using namespace game;

TEST(LevelManager, DifficultyTables) {
    LevelContext ctx;
    struct Case {
        int level;
        LevelClass expected;
    } cases[] = {{240, LevelClass::SuperHard}, {140, LevelClass::Hard},     {130, LevelClass::Nightmare},
                 {501, LevelClass::Normal},    {1, LevelClass::Normal},     {6, LevelClass::Hard},
                 {26, LevelClass::SuperHard},  {500, LevelClass::Nightmare}};
    for (const auto& c : cases) EXPECT_EQ(LevelManager::GetLvDifficult(c.level, ctx), c.expected) << c.level;
    // The cases above sample a few levels; the sizes catch an entry lost from or added to a table.
    EXPECT_EQ(LevelManager::HardLv().size(), 114u);
    EXPECT_EQ(LevelManager::SpHardLv().size(), 59u);
    EXPECT_EQ(LevelManager::NightmareLv().size(), 21u);
}

TEST(LevelManager, ChallengeDifficultyComesFromTheDate) {
    struct Case {
        int month, day;
        LevelClass expected;
    } cases[] = {{4, 10, LevelClass::Nightmare},
                 {4, 11, LevelClass::SuperHard},
                 {8, 1, LevelClass::Nightmare},
                 {1, 10, LevelClass::SuperHard},
                 {12, 31, LevelClass::SuperHard}};
    for (const auto& c : cases) {
        LevelContext ctx;
        ctx.IsChallenge = true;
        ctx.SelectMonth = c.month;
        ctx.SelectDay = c.day;
        // Level 240 is SuperHard outside a challenge, yet 4/10 must give Nightmare here: with
        // IsChallenge set the date decides and the level number does not.
        EXPECT_EQ(LevelManager::GetLvDifficult(240, ctx), c.expected) << c.month << "/" << c.day;
    }
}

TEST(LevelManager, GridSizeBandsAndDraws) {
    struct Case {
        int passCount;
        bool challenge;
        int min, max;  // inclusive
    } cases[] = {{1, false, 6, 6},     {3, false, 6, 6},     {4, false, 12, 14},  {20, false, 12, 14},
                 {21, false, 15, 17},  {41, false, 18, 20},  {61, false, 21, 22}, {81, false, 23, 24},
                 {100, false, 23, 24}, {101, false, 25, 29}, {5, true, 25, 34}};
    // Level 5 lies between 4 and 20, which both give 12 to 14, but as a challenge it must give 25
    // to 34, so IsChallenge overrides the level's band.
    for (const auto& c : cases) {
        LevelContext ctx;
        ctx.PassCount = c.passCount;
        ctx.IsChallenge = c.challenge;
        // One draw could land inside the right band by luck, so each case is tried with many
        // seeds.
        for (int seed = 0; seed < 50; ++seed) {
            engine::Random r(seed);
            auto [w, h] = LevelManager::GetGridWightAndHeight(ctx, r);
            EXPECT_GE(w, c.min);
            EXPECT_LE(w, c.max);
            EXPECT_GE(h, c.min);
            EXPECT_LE(h, c.max);
        }
    }
    // Levels 1 to 3 draw nothing; width is drawn before height.
    LevelContext first;
    engine::Random a(9), b(9);
    LevelManager::GetGridWightAndHeight(first, a);
    // Equal seeds give equal sequences, so the next values still agree if the call took nothing
    // from a.
    EXPECT_EQ(a.Next(), b.Next());
    LevelContext later;
    later.PassCount = 150;
    engine::Random c(9), d(9);
    auto [w, h] = LevelManager::GetGridWightAndHeight(later, c);
    // d replays the two draws from the same seed; a height drawn first would swap the expected
    // values.
    EXPECT_EQ(w, d.Range(25, 30));
    EXPECT_EQ(h, d.Range(25, 30));
}

TEST(LevelManager, RuleBasedHardnessAndNoDatabase) {
    struct Case {
        int v;
        bool hard;
    } cases[] = {{1, false}, {5, true},    {30, true},   {31, false}, {34, true},
                 {98, true}, {100, false}, {101, false}, {103, true}};
    for (const auto& c : cases) {
        LevelContext ctx;
        ctx.PassCount = c.v;
        EXPECT_EQ(LevelManager::IsHardLevel(ctx), c.hard) << c.v;
    }
    LevelManager manager;
    // Without a database the lookup yields null for an index that would otherwise be valid.
    EXPECT_EQ(manager.GetLevelData(0), nullptr);
    LevelDatabase db;
    db.levels.resize(2);
    manager.levelDatabase = &db;
    // Indices count from 0, and the result points into the vector itself, so resizing levels later
    // would invalidate it.
    EXPECT_EQ(manager.GetLevelData(1), &db.levels[1]);
    EXPECT_EQ(manager.GetLevelData(2), nullptr);
    EXPECT_EQ(manager.GetLevelData(-1), nullptr);
}

}  // namespace
