// A double-ended queue in blocks of fixed size: pushing and popping at either end cost
// constant time, indexing a shift, a mask and two loads, and growing never copies what is
// stored, so that memory stays within a block or two of what the elements take.
//
// Fresh memory costs a page fault a page when first written, which for a ring growing by
// millions of elements is as much as the pushing. So blocks of a few megabytes after the first
// are asked to be huge pages (on Linux), a fault each; and another thread with time to spare
// can take even that on: prepareBlock() makes blocks ready ahead once the ring has grown.
#pragma once

#include "platform/largeblocks.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

namespace curlicue {

// The memory that all rings' large blocks may take together, so that a ring that would outgrow
// the machine fails with std::bad_alloc, as its owner can report, instead of meeting the
// system's out-of-memory killer: by default three quarters of the physical memory, or of the
// process's resource limit where that is lower.
std::size_t BlockMemoryLimit();
void SetBlockMemoryLimit(std::size_t bytes);
// Counts a block in, or false if it would pass the limit; and out again.
bool ReserveBlockMemory(std::size_t bytes);
void ReleaseBlockMemory(std::size_t bytes);

// Blocks of 2^Shift elements, which must be trivial: their memory is used as it comes.
template <typename T, std::size_t Shift = 12>
class BlockRing {
    static_assert(
        std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);

public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T &operator[](std::size_t i)
    {
        const std::size_t at = head_ + i;
        return blocks_[first_ + (at >> Shift)][at & Mask];
    }
    const T &operator[](std::size_t i) const
    {
        const std::size_t at = head_ + i;
        return blocks_[first_ + (at >> Shift)][at & Mask];
    }
    // Element i and how many follow it in one stretch of memory, itself included.
    const T *stretchAt(std::size_t i, std::size_t &room) const
    {
        const std::size_t at = head_ + i;
        room = BlockSize - (at & Mask);
        return &blocks_[first_ + (at >> Shift)][at & Mask];
    }
    T &front() { return (*this)[0]; }
    T &back() { return (*this)[size_ - 1]; }

    void push_back(const T &value)
    {
        const std::size_t at = head_ + size_;
        if (first_ + (at >> Shift) == blocks_.size())
            blocks_.push_back(newBlock());
        blocks_[first_ + (at >> Shift)][at & Mask] = value;
        ++size_;
    }
    // Where elements go after the back, and how many fit there in one stretch of memory:
    // write some of them, then grow by that many to keep them.
    T *roomAtBack(std::size_t &room)
    {
        const std::size_t at = head_ + size_;
        if (first_ + (at >> Shift) == blocks_.size())
            blocks_.push_back(newBlock());
        room = BlockSize - (at & Mask);
        return &blocks_[first_ + (at >> Shift)][at & Mask];
    }
    void grow(std::size_t count) { size_ += count; }

    void push_front(const T &value)
    {
        if (head_ == 0)
            openBlockInFront();
        --head_;
        ++size_;
        front() = value;
    }
    // The end of the stretch of memory where elements go before the front, and how many fit
    // there: write one or more of them backwards from the end, then growFront by that many.
    T *roomAtFront(std::size_t &room)
    {
        if (head_ == 0)
            openBlockInFront();
        room = head_;
        return blocks_[first_].get() + head_;
    }
    void growFront(std::size_t count)
    {
        head_ -= count;
        size_ += count;
    }
    void pop_back()
    {
        --size_;
        // One spare block stays, so that a push and a pop at a block's edge do not churn.
        if (blocks_.size() > first_ + (head_ + size_ + Mask) / BlockSize + 1) {
            recycle(std::move(blocks_.back()));
            blocks_.pop_back();
        }
    }
    void pop_front()
    {
        ++head_;
        --size_;
        if (head_ == BlockSize) {
            // The emptied block stays as a spare, as at the back; the one before it goes.
            if (first_ > 0 && blocks_[first_ - 1])
                recycle(std::move(blocks_[first_ - 1]));
            ++first_;
            head_ = 0;
        }
    }
    // Empties the ring but keeps its blocks for what comes next, as a ring refilled again
    // and again would otherwise ask the system for them each time: one to fill from its
    // middle either way, the others among the ready ones.
    void clear()
    {
        Block kept;
        for (Block &block : blocks_) {
            if (block && !kept)
                kept = std::move(block);
            else if (block)
                recycle(std::move(block));
        }
        blocks_.clear();
        first_ = head_ = size_ = 0;
        if (kept) {
            blocks_.push_back(std::move(kept));
            head_ = BlockSize / 2;
        }
    }

    // Makes a block ready for the ring to grow into, if the ring has grown past a block and
    // fewer are ready than a few megabytes: the system supplies its pages now. Safe to call
    // from another thread while the ring's owner uses it, but not while the ring is moved,
    // swapped or destroyed.
    void prepareBlock()
    {
        Ready &ready = *ready_;
        const std::size_t wanted = ready.large.load(std::memory_order_relaxed) ? MostReady : 0;
        if (ready.count.load(std::memory_order_relaxed) >= wanted)
            return;
        try {
            Block block = allocate(true);
            unsigned char *const bytes = reinterpret_cast<unsigned char *>(block.get());
            for (std::size_t at = 0; at < BlockBytes; at += PageBytes)
                bytes[at] = 0;
            const std::lock_guard<std::mutex> lock(ready.mutex);
            ready.blocks.push_back(std::move(block));
            ready.count.store(ready.blocks.size(), std::memory_order_relaxed);
        } catch (const std::bad_alloc &) {
            // Only ahead of need: the ring asks again when it needs the block, and fails then.
        }
    }

private:
    static constexpr std::size_t BlockSize = std::size_t(1) << Shift;
    static constexpr std::size_t Mask = BlockSize - 1;
    static constexpr std::size_t BlockBytes = BlockSize * sizeof(T);
    static constexpr std::size_t PageBytes = 4096; // or a part of a page
    static constexpr std::size_t MostReady =
        std::clamp<std::size_t>((std::size_t(4) << 20) / BlockBytes, 1, 8);
    // Blocks of huge-page size and more are large blocks of their own, aligned to a huge page.
    static constexpr bool Large = BlockBytes >= platform::HugePageBytes;
    static constexpr std::size_t Alignment = std::max<std::size_t>(alignof(T), 16);

    struct Free {
        void operator()(T *block) const
        {
            if constexpr (Large) {
                platform::freeLargeBlock(block, BlockBytes);
                ReleaseBlockMemory(BlockBytes);
            } else {
                ::operator delete(block, std::align_val_t(Alignment));
            }
        }
    };
    using Block = std::unique_ptr<T[], Free>;

    // A block of memory as it comes, asked to be in huge pages if huge and it can be.
    static Block allocate([[maybe_unused]] bool huge)
    {
        if constexpr (Large) {
            if (!ReserveBlockMemory(BlockBytes))
                throw std::bad_alloc();
            void *const block = platform::allocateLargeBlock(BlockBytes, huge);
            if (!block) {
                ReleaseBlockMemory(BlockBytes);
                throw std::bad_alloc();
            }
            return Block(static_cast<T *>(block));
        }
        return Block(static_cast<T *>(::operator new(BlockBytes, std::align_val_t(Alignment))));
    }

    // A block before the first, for elements to go in from its end.
    void openBlockInFront()
    {
        if (first_ == 0) {
            // Room for as many blocks in front as there are: amortised constant time.
            const std::size_t room = std::max<std::size_t>(1, blocks_.size());
            std::vector<Block> grown(room + blocks_.size());
            std::move(blocks_.begin(), blocks_.end(), grown.begin() + std::ptrdiff_t(room));
            blocks_ = std::move(grown);
            first_ = room;
        }
        if (!blocks_[first_ - 1]) // the ring stays as it was if this fails
            blocks_[first_ - 1] = newBlock();
        --first_;
        head_ = BlockSize;
    }

    // A ready block if there is one, else a new one, in huge pages once the ring fills a
    // block: a small ring, whose gap may go round and round, never asks for one.
    Block newBlock()
    {
        Ready &ready = *ready_;
        const bool large = size_ >= BlockSize;
        if (large)
            ready.large.store(true, std::memory_order_relaxed);
        if (ready.count.load(std::memory_order_relaxed) > 0) {
            const std::lock_guard<std::mutex> lock(ready.mutex);
            if (!ready.blocks.empty()) {
                Block block = std::move(ready.blocks.back());
                ready.blocks.pop_back();
                ready.count.store(ready.blocks.size(), std::memory_order_relaxed);
                return block;
            }
        }
        return allocate(large);
    }

    // A block no longer used waits among the ready ones, if there is room, for the ring to
    // need one again; else it goes back to the system.
    void recycle(Block block)
    {
        Ready &ready = *ready_;
        const std::lock_guard<std::mutex> lock(ready.mutex);
        if (ready.blocks.size() < MostReady) {
            ready.blocks.push_back(std::move(block));
            ready.count.store(ready.blocks.size(), std::memory_order_relaxed);
        }
    }

    // Blocks made ready, shared with the thread that readies them; the counts let either
    // thread see without a lock whether there is anything to do.
    struct Ready {
        std::mutex mutex;
        std::vector<Block> blocks;
        std::atomic<std::size_t> count{0};
        std::atomic<bool> large{false}; // the ring has filled a block
    };
    std::unique_ptr<Ready> ready_ = std::make_unique<Ready>();

    std::vector<Block> blocks_; // empty before first_
    std::size_t first_ = 0;     // the first block in use
    std::size_t head_ = 0;      // where the first element is in that block
    std::size_t size_ = 0;
};

} // namespace curlicue
