// A double-ended queue in blocks of fixed size: pushing and popping at either end cost
// constant time, indexing a shift, a mask and two loads, and growing never copies what is
// stored, so that memory stays within a block or two of what the elements take.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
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
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
        blocks_[first_ + (at >> Shift)][at & Mask] = value;
        ++size_;
    }
    // Where elements go after the back, and how many fit there in one stretch of memory:
    // write some of them, then grow by that many to keep them.
    T *roomAtBack(std::size_t &room)
    {
        const std::size_t at = head_ + size_;
        if (first_ + (at >> Shift) == blocks_.size())
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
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
                blocks_[first_] = std::make_unique_for_overwrite<T[]>(BlockSize);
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

private:
    static constexpr std::size_t Shift = 12;
    static constexpr std::size_t BlockSize = std::size_t(1) << Shift;
    static constexpr std::size_t Mask = BlockSize - 1;

    std::vector<std::unique_ptr<T[]>> blocks_; // empty before first_
    std::size_t first_ = 0; // the first block in use
    std::size_t head_ = 0;  // where the first element is in that block
    std::size_t size_ = 0;
};

} // namespace curlicue
