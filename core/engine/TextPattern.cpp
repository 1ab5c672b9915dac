#include "core/engine/TextPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <stdexcept>

namespace Quorvex::Core {

struct TextPattern::Impl {
    std::string Pattern;
    bool IgnoreCase = false;
    pcre2_code* Code = nullptr;
    std::uint32_t Captures = 0;

    ~Impl() { pcre2_code_free(Code); }
};

namespace {

// Match data is per thread and reused, so that matching a pattern against
// every line of a job allocates nothing. Sized for the largest pattern seen.
class ThreadMatchData {
public:
    ~ThreadMatchData() { pcre2_match_data_free(data_); }

    pcre2_match_data* For(std::uint32_t captures)
    {
        if (data_ == nullptr || pairs_ < captures + 1) {
            pcre2_match_data_free(data_);
            pairs_ = std::max<std::uint32_t>(captures + 1, 4);
            data_ = pcre2_match_data_create(pairs_, nullptr);
            if (data_ == nullptr)
                throw std::bad_alloc();
        }
        return data_;
    }

private:
    pcre2_match_data* data_ = nullptr;
    std::uint32_t pairs_ = 0;
};

thread_local ThreadMatchData threadMatchData;

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0)
        return "error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

// Runs one match; true when found, false when not, throws on a failure of
// the engine itself (such as an exhausted match limit set by the host).
bool RunMatch(const pcre2_code* code, std::string_view text, pcre2_match_data* data)
{
    // An empty view may have no storage at all; the engine wants a pointer.
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data() != nullptr ? text.data() : "");
    const int rc = pcre2_match(code, subject, text.size(), 0, 0, data, nullptr);
    if (rc >= 0)
        return true;
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    throw std::runtime_error("Regular expression match failed: " + ErrorText(rc));
}

} // namespace

TextPattern::TextPattern(std::string_view pattern, bool ignoreCase)
{
    auto impl = std::make_unique<Impl>();
    impl->Pattern.assign(pattern);
    impl->IgnoreCase = ignoreCase;

    // Line feed is the only line end, so "$" means the end of the text or
    // just before one final line feed.
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    if (context == nullptr)
        throw std::bad_alloc();
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (ignoreCase)
        options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    impl->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                               &errorOffset, context);
    pcre2_compile_context_free(context);
    if (impl->Code == nullptr)
        throw std::invalid_argument("Invalid regular expression at offset " + std::to_string(errorOffset) + ": " +
                                    ErrorText(error));
    // Without JIT support matching still works, only slower.
    (void)pcre2_jit_compile(impl->Code, PCRE2_JIT_COMPLETE);
    pcre2_pattern_info(impl->Code, PCRE2_INFO_CAPTURECOUNT, &impl->Captures);
    impl_ = std::move(impl);
}

TextPattern::~TextPattern() = default;

const std::string& TextPattern::Pattern() const noexcept
{
    return impl_->Pattern;
}

bool TextPattern::IgnoreCase() const noexcept
{
    return impl_->IgnoreCase;
}

std::size_t TextPattern::GroupCount() const noexcept
{
    return impl_->Captures;
}

bool TextPattern::IsMatch(std::string_view text) const
{
    return RunMatch(impl_->Code, text, threadMatchData.For(impl_->Captures));
}

std::optional<TextPattern::Match> TextPattern::FirstMatch(std::string_view text) const
{
    pcre2_match_data* data = threadMatchData.For(impl_->Captures);
    if (!RunMatch(impl_->Code, text, data))
        return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
    Match match;
    match.Groups.reserve(impl_->Captures + 1);
    for (std::uint32_t group = 0; group <= impl_->Captures; ++group) {
        const PCRE2_SIZE start = ovector[2 * group];
        const PCRE2_SIZE end = ovector[2 * group + 1];
        if (start == PCRE2_UNSET || end < start)
            match.Groups.emplace_back(std::nullopt);
        else
            match.Groups.emplace_back(text.substr(start, end - start));
    }
    match.Value = match.Groups[0].value_or(std::string_view());
    match.Offset = ovector[0];
    return match;
}

} // namespace Quorvex::Core
