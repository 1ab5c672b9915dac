#include "core/model/JobText.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace Quorvex::Core {

// Takes the line ends in order and files them in blocks.
class JobText::Builder final {
public:
    explicit Builder(JobText& text)
        : text_(text)
    {
    }

    // The next line ends at offset end (not before the last one's end).
    void Add(std::uint64_t end)
    {
        if (k_ == BlockLines)
            StartBlock();
        if (block_->Wide == NotWide) {
            const std::uint64_t delta = end - block_->Base;
            if (delta <= 0xFFFF) {
                block_->Ends[k_++] = static_cast<std::uint16_t>(delta);
                last_ = end;
                return;
            }
            Widen();
        }
        text_.wide_[block_->Wide + k_++] = end;
        last_ = end;
    }

    void Finish() { text_.lines_ = count_ + k_; }
    [[nodiscard]] std::uint64_t Last() const noexcept { return last_; }

private:
    void StartBlock()
    {
        count_ += k_;
        k_ = 0;
        const std::size_t index = count_ / BlockLines;
        if (index % ChunkBlocks == 0) {
            chunk_ = std::make_shared<Block[]>(ChunkBlocks);
            text_.chunks_.push_back(chunk_);
        }
        block_ = &chunk_[index % ChunkBlocks];
        block_->Base = last_;
    }

    // The block's lines are too long for 16-bit ends: it keeps full offsets.
    void Widen()
    {
        block_->Wide = static_cast<std::uint32_t>(text_.wide_.size());
        text_.wide_.resize(text_.wide_.size() + BlockLines);
        for (std::size_t i = 0; i < k_; ++i)
            text_.wide_[block_->Wide + i] = block_->Base + block_->Ends[i];
    }

    JobText& text_;
    std::shared_ptr<Block[]> chunk_;
    Block* block_ = nullptr;
    // Lines in the blocks before the current one and in the current one.
    // Before the first line, a full block before the first: the first line
    // opens a block, and count_ wraps round to 0.
    std::size_t count_ = 0 - BlockLines;
    std::size_t k_ = BlockLines;
    std::uint64_t last_ = 0; // the end of the last line so far
};

namespace {

// Every line feed's offset + 1, in order, to the builder.
template <class Add> void ScanLineFeedsPortable(const char* p, std::size_t from, std::size_t n, Add& add)
{
    std::size_t at = from;
    while (at < n) {
        const void* found = std::memchr(p + at, '\n', n - at);
        if (found == nullptr)
            return;
        at = static_cast<std::size_t>(static_cast<const char*>(found) - p) + 1;
        add(at);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixty-four bytes at a time: one mask of the line feeds, each taken from it
// by its lowest bit. Lines are short and many, so this beats a memchr per
// line.
template <class Add> [[gnu::target("avx2")]] void ScanLineFeedsAvx2(const char* p, std::size_t n, Add& add)
{
    const __m256i feed = _mm256_set1_epi8('\n');
    std::size_t base = 0;
    for (; base + 64 <= n; base += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + base));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + base + 32));
        std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, feed))) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, feed))))
                << 32;
        while (mask != 0) {
            add(base + static_cast<std::size_t>(__builtin_ctzll(mask)) + 1);
            mask &= mask - 1;
        }
    }
    ScanLineFeedsPortable(p, base, n, add);
}

template <class Add> void ScanLineFeedsSse2(const char* p, std::size_t n, Add& add)
{
    const __m128i feed = _mm_set1_epi8('\n');
    std::size_t base = 0;
    for (; base + 32 <= n; base += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base + 16));
        std::uint32_t mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, feed))) |
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, feed))) << 16;
        while (mask != 0) {
            add(base + static_cast<std::size_t>(__builtin_ctz(mask)) + 1);
            mask &= mask - 1;
        }
    }
    ScanLineFeedsPortable(p, base, n, add);
}
#endif

template <class Add> void ScanLineFeeds(const char* p, std::size_t n, Add& add)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        ScanLineFeedsAvx2(p, n, add);
    else
        ScanLineFeedsSse2(p, n, add);
#else
    ScanLineFeedsPortable(p, 0, n, add);
#endif
}

} // namespace

template <class Lines> void JobText::Join(JobText& text, const Lines& lines)
{
    std::size_t total = 0;
    for (const auto& line : lines)
        total += line.size();
    auto bytes = std::make_shared<std::string>();
    bytes->reserve(total);
    Builder builder(text);
    for (const auto& line : lines) {
        bytes->append(line);
        builder.Add(bytes->size());
    }
    builder.Finish();
    text.bytes_ = *bytes;
    text.keeper_ = std::move(bytes);
}

JobText::JobText(const std::vector<std::string>& lines)
{
    Join(*this, lines);
}

JobText::JobText(std::initializer_list<std::string_view> lines)
{
    Join(*this, lines);
}

JobText JobText::FromBytes(std::string bytes)
{
    auto kept = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view view = *kept;
    return FromBytes(std::move(kept), view);
}

JobText JobText::FromBytes(std::shared_ptr<const void> keeper, std::string_view bytes)
{
    JobText text;
    text.keeper_ = std::move(keeper);
    text.bytes_ = bytes;
    Builder builder(text);
    auto add = [&builder](std::size_t end) { builder.Add(end); };
    ScanLineFeeds(bytes.data(), bytes.size(), add);
    if (builder.Last() != bytes.size()) // bytes after the last line feed
        builder.Add(bytes.size());
    builder.Finish();
    return text;
}

} // namespace Quorvex::Core
