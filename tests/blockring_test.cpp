#include "blockring.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

using namespace curlicue;

// Random pushes and pops at both ends, in runs long enough to cross many blocks either way,
// against std::deque.
TEST(BlockRing, BehavesAsADoubleEndedQueue)
{
    std::mt19937 random(5);
    BlockRing<long> ring;
    std::deque<long> expected;
    long next = 0;
    for (int run = 0; run < 400; ++run) {
        const int kind = int(random() % 4);
        const int length = int(random() % 20000);
        for (int i = 0; i < length; ++i) {
            if (kind == 0) {
                ring.push_back(next);
                expected.push_back(next++);
            } else if (kind == 1) {
                ring.push_front(next);
                expected.push_front(next++);
            } else if (expected.empty()) {
                break;
            } else if (kind == 2) {
                ring.pop_back();
                expected.pop_back();
            } else {
                ring.pop_front();
                expected.pop_front();
            }
        }
        ASSERT_EQ(ring.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); i += 97)
            ASSERT_EQ(ring[i], expected[i]) << "run " << run << ", element " << i;
        if (!expected.empty()) {
            ASSERT_EQ(ring.front(), expected.front());
            ASSERT_EQ(ring.back(), expected.back());
        }
    }
    ring.clear();
    EXPECT_TRUE(ring.empty());
}
