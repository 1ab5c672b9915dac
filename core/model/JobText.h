#pragma once

#include "core/model/LineIterator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvex::Core {

// A print job's text as the job source hands it to the engine: the job's
// bytes in one piece and where each of its lines ends. Lines are views into
// those bytes, line ends (CR, LF) still attached where the source left them;
// pages and documents cut from the job view the same bytes, so the job's
// text is never copied line by line and freeing a job is a handful of
// deallocations.
//
// Immutable once made; copies share the bytes and the blocks of line ends
// (a little over two bytes per line), and copy only the full offsets kept
// for blocks of very long lines.
class JobText final {
public:
    // No lines.
    JobText() noexcept = default;
    // Plain lines, one text per line, for tests and small hosts: the texts
    // are joined into one buffer and each stays one line, whatever it holds.
    JobText(const std::vector<std::string>& lines); // NOLINT(google-explicit-constructor): plain lines are a job text
    JobText(std::initializer_list<std::string_view> lines);

    // The bytes of a whole job file: a line ends after each line feed, which
    // stays with its line; bytes after the last line feed are one more line.
    // No bytes, no lines. One pass over the bytes.
    [[nodiscard]] static JobText FromBytes(std::string bytes);
    // The same over bytes that the keeper holds (a mapping of the job file,
    // a buffer of the host's): they must stay unchanged while the keeper, or
    // any page of the job, lives.
    [[nodiscard]] static JobText FromBytes(std::shared_ptr<const void> keeper, std::string_view bytes);

    [[nodiscard]] std::size_t size() const noexcept { return lines_; }
    [[nodiscard]] bool empty() const noexcept { return lines_ == 0; }
    // The line with whatever line end it has; index < size().
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept
    {
        const std::size_t begin = index == 0 ? 0 : End(index - 1);
        return bytes_.substr(begin, End(index) - begin);
    }
    // Random access over the lines, each a view.
    using Iterator = LineIterator < JobText, &JobText::operator[]>;
    [[nodiscard]] Iterator begin() const noexcept;
    [[nodiscard]] Iterator end() const noexcept;

    // The whole job's bytes, every line in order.
    [[nodiscard]] std::string_view Bytes() const noexcept { return bytes_; }
    // Where the line ends in Bytes(): one past its last byte; index < size().
    [[nodiscard]] std::size_t End(std::size_t index) const noexcept
    {
        const Block& block = Chunk(index)[(index / BlockLines) % ChunkBlocks];
        const std::size_t k = index % BlockLines;
        return block.Wide == NotWide ? block.Base + block.Ends[k] : wide_[block.Wide + k];
    }

    // The ends of the lines [first, first + count), in order, into ends;
    // quicker than End for each when reading many lines.
    void Ends(std::size_t first, std::size_t count, std::size_t* ends) const noexcept
    {
        while (count > 0) {
            const Block& block = Chunk(first)[(first / BlockLines) % ChunkBlocks];
            const std::size_t k = first % BlockLines;
            const std::size_t take = std::min(count, BlockLines - k);
            if (block.Wide == NotWide) {
                for (std::size_t i = 0; i < take; ++i)
                    ends[i] = block.Base + block.Ends[k + i];
            } else {
                for (std::size_t i = 0; i < take; ++i)
                    ends[i] = wide_[block.Wide + k + i];
            }
            ends += take;
            first += take;
            count -= take;
        }
    }

private:
    // Line ends in blocks of 64 lines: from the block's first byte, in 16
    // bits, while the block's lines take less than 64 KB; a block of longer
    // lines keeps full offsets in a list of its own.
    static constexpr std::size_t BlockLines = 64;
    static constexpr std::size_t ChunkBlocks = 1024; // blocks are allocated this many at a time
    static constexpr std::uint32_t NotWide = 0xFFFFFFFF;
    struct Block {
        std::uint64_t Base = 0; // the offset of the block's first byte
        std::uint32_t Wide = NotWide; // the block's first end in wide_, or NotWide
        std::uint16_t Ends[BlockLines] {};
    };
    class Builder;
    template <class Lines> static void Join(JobText& text, const Lines& lines);

    [[nodiscard]] const Block* Chunk(std::size_t index) const noexcept
    {
        return chunks_[index / (BlockLines * ChunkBlocks)].get();
    }

    std::shared_ptr<const void> keeper_;
    std::string_view bytes_;
    std::size_t lines_ = 0;
    std::vector<std::shared_ptr<const Block[]>> chunks_;
    std::vector<std::uint64_t> wide_;
};

inline JobText::Iterator JobText::begin() const noexcept
{
    return {this, 0};
}

inline JobText::Iterator JobText::end() const noexcept
{
    return {this, lines_};
}

} // namespace Quorvex::Core
