// A double-ended queue in blocks of fixed size: pushing and popping at either end cost
// constant time, indexing a shift, a mask and two loads, and growing never copies what is
// stored, so that memory stays within a block or two of what the elements take.
//
// Fresh memory costs a page fault a page when first written, which for a ring growing by
// millions of elements is as much as the pushing. Another thread with time to spare can take
// that on: prepareBlock() makes blocks ready ahead, a few more than the ring has grown by.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace curlicue {

template <typename T>
class BlockRing {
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
        if (head_ == 0) {
            if (first_ == 0) {
                // Room for as many blocks in front as there are: amortised constant time.
                const std::size_t room = std::max<std::size_t>(1, blocks_.size());
                std::vector<std::unique_ptr<T[]>> grown(room + blocks_.size());
                std::move(blocks_.begin(), blocks_.end(), grown.begin() + std::ptrdiff_t(room));
                blocks_ = std::move(grown);
                first_ = room;
            }
            --first_;
            if (!blocks_[first_])
                blocks_[first_] = newBlock();
            head_ = BlockSize;
        }
        --head_;
        ++size_;
        front() = value;
    }
    void pop_back()
    {
        --size_;
        // One spare block stays, so that a push and a pop at a block's edge do not churn.
        if (blocks_.size() > first_ + (head_ + size_ + Mask) / BlockSize + 1)
            blocks_.pop_back();
    }
    void pop_front()
    {
        ++head_;
        --size_;
        if (head_ == BlockSize) {
            blocks_[first_].reset();
            ++first_;
            head_ = 0;
        }
    }
    void clear()
    {
        blocks_.clear();
        first_ = head_ = size_ = 0;
    }

    // Makes a block ready for the ring to grow into, if it has grown by more blocks than are
    // ready (up to a few): the system supplies its pages now. Safe to call from another thread
    // while the ring's owner uses it, but not while the ring is moved, swapped or destroyed.
    void prepareBlock()
    {
        Ready &ready = *ready_;
        if (ready.count.load(std::memory_order_relaxed)
            >= std::min(ready.taken.load(std::memory_order_relaxed), MostReady))
            return;
        std::unique_ptr<T[]> block = freshBlock();
        const std::lock_guard<std::mutex> lock(ready.mutex);
        ready.blocks.push_back(std::move(block));
        ready.count.store(ready.blocks.size(), std::memory_order_relaxed);
    }

private:
    static constexpr std::size_t Shift = 12;
    static constexpr std::size_t BlockSize = std::size_t(1) << Shift;
    static constexpr std::size_t Mask = BlockSize - 1;
    static constexpr std::size_t MostReady = 8;
    static constexpr std::size_t PageBytes = 4096; // or a part of a page

    // A block whose pages are all in memory: each written once.
    static std::unique_ptr<T[]> freshBlock()
    {
        std::unique_ptr<T[]> block = std::make_unique_for_overwrite<T[]>(BlockSize);
        unsigned char *const bytes = reinterpret_cast<unsigned char *>(block.get());
        for (std::size_t at = 0; at < BlockSize * sizeof(T); at += PageBytes)
            bytes[at] = 0;
        return block;
    }

    std::unique_ptr<T[]> newBlock()
    {
        Ready &ready = *ready_;
        ready.taken.fetch_add(1, std::memory_order_relaxed);
        if (ready.count.load(std::memory_order_relaxed) > 0) {
            const std::lock_guard<std::mutex> lock(ready.mutex);
            if (!ready.blocks.empty()) {
                std::unique_ptr<T[]> block = std::move(ready.blocks.back());
                ready.blocks.pop_back();
                ready.count.store(ready.blocks.size(), std::memory_order_relaxed);
                return block;
            }
        }
        return std::make_unique_for_overwrite<T[]>(BlockSize);
    }

    // Blocks made ready, shared with the thread that readies them; the counts let either
    // thread see without a lock whether there is anything to do.
    struct Ready {
        std::mutex mutex;
        std::vector<std::unique_ptr<T[]>> blocks;
        std::atomic<std::size_t> count{0};
        std::atomic<std::size_t> taken{0}; // blocks the ring has grown by
    };
    std::unique_ptr<Ready> ready_ = std::make_unique<Ready>();

    std::vector<std::unique_ptr<T[]>> blocks_; // empty before first_
    std::size_t first_ = 0; // the first block in use
    std::size_t head_ = 0;  // where the first element is in that block
    std::size_t size_ = 0;
};

} // namespace curlicue
