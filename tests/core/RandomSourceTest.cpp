// The run's source of chance: a seed replays every draw, on every platform (its draws are its
// own arithmetic over the standard's Mersenne Twister), and each kind of draw keeps to its range.
#include "platform/core/RandomSource.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

TEST(RandomSource, ASeedReplaysEveryDrawAndAnotherSeedDoesNot)
{
    auto draws = [](uint32_t seed) {
        RandomSource chance(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<double>(chance.Index(7)));
            out.push_back(chance.Unit());
            out.push_back(chance.Between(-3, 3));
            out.push_back(chance.Between(0.3f, 0.9f));
        }
        return out;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
    RandomSource reseeded(9);
    reseeded.Index(100);
    reseeded.Seed(5);
    EXPECT_EQ(reseeded.seed(), 5u);
    EXPECT_EQ(reseeded.Index(1000000), RandomSource(5).Index(1000000));
}

TEST(RandomSource, TheSameOnEveryPlatform)
{
    // The standard fixes the generator's words: the default seed's 10000th is 4123659995.
    RandomSource chance(5489);
    for (int i = 0; i < 9999; ++i)
        chance.Next();
    EXPECT_EQ(chance.Next(), 4123659995u);
    // And the draws are plain arithmetic on the words.
    RandomSource a(5489), b(5489);
    EXPECT_EQ(a.Index(10), b.Next() % 10);
    EXPECT_EQ(a.Unit(), static_cast<float>(b.Next() >> 8) / 16777216.0f);
}

TEST(RandomSource, EveryDrawKeepsToItsRangeAndReachesAllOfIt)
{
    RandomSource chance(23);
    std::set<size_t> indexes;
    std::set<int> between;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        size_t index = chance.Index(6);
        ASSERT_LT(index, 6u);
        indexes.insert(index);
        int n = chance.Between(-2, 2);
        ASSERT_TRUE(n >= -2 && n <= 2) << n;
        between.insert(n);
        float f = chance.Between(0.3f, 0.9f);
        ASSERT_TRUE(f >= 0.3f && f < 0.9f) << f;
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        float unit = chance.Unit();
        ASSERT_TRUE(unit >= 0 && unit < 1) << unit;
    }
    EXPECT_EQ(indexes.size(), 6u);
    EXPECT_EQ(between.size(), 5u);
    EXPECT_LT(lowest, 0.32f);
    EXPECT_GT(highest, 0.88f);
    // Empty and reversed ranges give their lower end.
    EXPECT_EQ(chance.Index(0), 0u);
    EXPECT_EQ(chance.Between(4, 1), 4);
    EXPECT_EQ(chance.Between(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(chance.Between(INT32_MIN, INT32_MIN), INT32_MIN);
    const int wide = chance.Between(INT32_MIN, INT32_MAX); // the whole range, no overflow
    EXPECT_TRUE(wide >= INT32_MIN && wide <= INT32_MAX);
}

TEST(RandomSource, AShuffleIsAPermutationAndEachOrderComes)
{
    RandomSource chance(3);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> items{1, 2, 3};
        chance.Shuffle(items);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(items);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(RandomSource, EachEngineHasItsOwnFreshlySeededSource)
{
    {
        Engine engine;
        engine.random().Seed(7);
        EXPECT_EQ(Engine::Get().random().seed(), 7u);
    }
    Engine next;
    EXPECT_NE(next.random().seed(), 7u) << "a seed outlived its engine";
}

} // namespace
