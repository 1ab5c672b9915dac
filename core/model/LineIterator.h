/*
 * Steps through an owner's lines by keeping a pointer to the owner and an index, and calls the
 * owner's accessor, fixed as a template argument, at each read. Moving the iterator changes only
 * the index, without touching the owner or checking bounds. Reads return views by value, so there
 * is no operator-> and no line can be assigned through the iterator. The owner is not kept alive
 * and must outlast its iterators.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace Quorvex::Core {

// Random access over lines that their owner hands out by index, each a view
// (a job's text, a page): the iterator holds the owner and a line number, and
// asks the owner for the line when it is read.
template <class Owner, std::string_view (Owner::*LineAt)(std::size_t) const noexcept> class LineIterator final {
public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    // Has no owner: it can be assigned to or compared, but not read.
    LineIterator() noexcept = default;
    LineIterator(const Owner* owner, std::size_t index) noexcept
        : owner_(owner)
        , index_(index)
    {
    }

    // The index must be one the owner accepts; the end position, one past the last line, is not.
    std::string_view operator*() const noexcept { return (owner_->*LineAt)(index_); }
    std::string_view operator[](difference_type n) const noexcept
    {
        return (owner_->*LineAt)(index_ + static_cast<std::size_t>(n));
    }
    LineIterator& operator++() noexcept
    {
        ++index_;
        return *this;
    }
    LineIterator operator++(int) noexcept
    {
        LineIterator old = *this;
        ++index_;
        return old;
    }
    LineIterator& operator--() noexcept
    {
        --index_;
        return *this;
    }
    LineIterator operator--(int) noexcept
    {
        LineIterator old = *this;
        --index_;
        return old;
    }
    LineIterator& operator+=(difference_type n) noexcept
    {
        // A negative n wraps to a huge unsigned value and the sum wraps back: index 5 with n = -2
        // gives 3.
        index_ += static_cast<std::size_t>(n);
        return *this;
    }
    LineIterator& operator-=(difference_type n) noexcept
    {
        index_ -= static_cast<std::size_t>(n);
        return *this;
    }
    friend LineIterator operator+(LineIterator it, difference_type n) noexcept { return it += n; }
    friend LineIterator operator+(difference_type n, LineIterator it) noexcept { return it += n; }
    friend LineIterator operator-(LineIterator it, difference_type n) noexcept { return it -= n; }
    friend difference_type operator-(const LineIterator& a, const LineIterator& b) noexcept
    {
        // Both indexes become signed before subtracting, so 2 minus 5 is -3.
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    // Only the indexes are compared, here and in the ordering, so both iterators must belong to
    // the same owner for the result to mean anything.
    friend bool operator==(const LineIterator& a, const LineIterator& b) noexcept { return a.index_ == b.index_; }
    friend auto operator<=>(const LineIterator& a, const LineIterator& b) noexcept { return a.index_ <=> b.index_; }

private:
    const Owner* owner_ = nullptr;
    std::size_t index_ = 0;
};

} // namespace Quorvex::Core
