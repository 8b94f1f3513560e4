#include "engine/stats/blockring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <random>
#include <thread>

using namespace curlicue;

namespace {

enum class Step { PushBack, PushFront, PopBack, PopFront, Turn };

// length steps of one kind on the ring and alike on a std::deque of keys, which count on from
// next; element(key) is the ring's element for a key. Turning moves the back to the front, as
// the hull's gap going round does.
template <typename Ring, typename Element>
void steps(Ring &ring, std::deque<long> &expected, Step step, int length, long &next,
           Element element)
{
    for (int i = 0; i < length; ++i) {
        if (step == Step::PushBack) {
            ring.push_back(element(next));
            expected.push_back(next++);
        } else if (step == Step::PushFront) {
            ring.push_front(element(next));
            expected.push_front(next++);
        } else if (expected.empty()) {
            return;
        } else if (step == Step::PopBack) {
            ring.pop_back();
            expected.pop_back();
        } else if (step == Step::PopFront) {
            ring.pop_front();
            expected.pop_front();
        } else {
            const auto back = ring.back();
            ring.pop_back();
            ring.push_front(back);
            expected.push_front(expected.back());
            expected.pop_back();
        }
    }
}

} // namespace

// Random pushes and pops at both ends, in runs long enough to cross many blocks either way,
// against std::deque.
TEST(BlockRing, BehavesAsADoubleEndedQueue)
{
    std::mt19937 random(5);
    BlockRing<long> ring;
    std::deque<long> expected;
    long next = 0;
    for (int run = 0; run < 400; ++run) {
        const Step step = Step(random() % 4);
        steps(ring, expected, step, int(random() % 20000), next, [](long key) { return key; });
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

// Blocks of huge-page size, readied by another thread all the while, recycled as the ring
// turns and kept by clear(): the elements stay those of a std::deque doing the same.
TEST(BlockRing, KeepsItsElementsWhileAnotherThreadReadiesBlocks)
{
    struct Pair {
        std::int64_t a, b; // 16 bytes on every system
    };
    BlockRing<Pair, 17> ring; // 2 MB blocks
    std::atomic<bool> done{false};
    std::thread readier([&] {
        while (!done.load())
            ring.prepareBlock();
    });
    std::mt19937 random(9);
    std::deque<long> expected;
    long next = 0;
    const Step kinds[] = {Step::PushBack, Step::PushFront, Step::PopBack, Step::Turn,
                          Step::PushBack};
    for (int run = 0; run < 40; ++run) {
        const Step step = kinds[random() % 5];
        steps(ring, expected, step, int(random() % 400000), next, [](long key) {
            return Pair{key, -key};
        });
        if (run == 20) {
            ring.clear();
            expected.clear();
        }
        ASSERT_EQ(ring.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); i += 997)
            ASSERT_EQ(ring[i].a, expected[i]) << "run " << run << ", element " << i;
    }
    done = true;
    readier.join();
}

// Large blocks count against a limit on the memory all rings may take: past it the ring fails
// to grow with std::bad_alloc and keeps what it holds, at either end; blocks given back count
// out again.
TEST(BlockRing, GrowsOnlyWithinTheMemoryLimit)
{
    struct Pair {
        std::int64_t a, b; // 16 bytes on every system
    };
    using Ring = BlockRing<Pair, 17>; // 2 MB blocks
    const std::size_t original = BlockMemoryLimit();
    SetBlockMemoryLimit(std::size_t(5) << 20); // two blocks
    for (const bool atBack : {true, false}) {
        Ring ring;
        try {
            for (long i = 0;; ++i)
                atBack ? ring.push_back({i, -i}) : ring.push_front({i, -i});
        } catch (const std::bad_alloc &) {
        }
        ASSERT_GT(ring.size(), 0u);
        const long last = long(ring.size()) - 1;
        EXPECT_EQ((atBack ? ring.back() : ring.front()).a, last) << atBack;
        EXPECT_EQ((atBack ? ring.front() : ring.back()).a, 0) << atBack;
        if (atBack) {
            EXPECT_EQ(ring.size(), std::size_t(2) << 17);
        }
    }
    Ring again; // the rings' blocks were given back
    for (long i = 0; i < (long(2) << 17); ++i)
        again.push_back({i, i});
    EXPECT_EQ(again.back().a, (long(2) << 17) - 1);
    SetBlockMemoryLimit(original);
}
