#include "core/engine/OutputNaming.h"

#include "core/foundation/Text.h"
#include "core/model/TemplatePlaceholders.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Quorvex::Core {
namespace {

namespace P = TemplatePlaceholders;

// The placeholder texts and their searchers, made once.
struct Placeholders {
    std::array<std::string, P::KeysInReplacementOrder.size()> texts;
    // Optional so that each searcher can be built in place after its text; the constructor fills
    // every slot, so users dereference without a check.
    std::array<std::optional<Text::IgnoreCaseSearcher>, P::KeysInReplacementOrder.size()> searchers;

    Placeholders()
    {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = P::Placeholder(P::KeysInReplacementOrder[i]);
            searchers[i].emplace(texts[i]);
        }
    }
};

const Placeholders& AllPlaceholders()
{
    static const Placeholders placeholders;
    return placeholders;
}

// All documents of a job are named with the same date-time, so the last
// one's formatted parts are kept (per thread) instead of being formatted
// again for every document and template.
class DateParts {
public:
    const std::string& Get(DateTime time, std::string_view format)
    {
        if (!valid_ || time != time_) {
            for (auto& part : parts_)
                part.reset();
            time_ = time;
            valid_ = true;
        }
        const std::size_t index = format == P::YearFormat ? 0
            : format == P::MonthFormat                    ? 1
            : format == P::DayFormat                      ? 2
                                                          : 3;
        auto& part = parts_[index];
        if (!part)
            part = FormatDateTime(time, format);
        return *part;
    }

private:
    bool valid_ = false;
    DateTime time_ {};
    std::array<std::optional<std::string>, 4> parts_ {};
};

thread_local DateParts dateParts;

// What each key in the replacement order stands for, decided once.
enum class Source { DocumentKey, QueueName, MachineName, User, Year, Month, Day, Date, Nothing };

constexpr Source SourceOf(std::string_view key)
{
    return key == P::DocumentKey            ? Source::DocumentKey
        : key == P::QueueName               ? Source::QueueName
        : key == P::MachineName             ? Source::MachineName
        : key == P::User                    ? Source::User
        : key == P::Year4 || key == P::Year ? Source::Year
        : key == P::Month                   ? Source::Month
        : key == P::Day                     ? Source::Day
        : key == P::Date                    ? Source::Date
                                            : Source::Nothing;
}

constexpr auto Sources = [] {
    std::array<Source, P::KeysInReplacementOrder.size()> sources {};
    for (std::size_t i = 0; i < sources.size(); ++i)
        sources[i] = SourceOf(P::KeysInReplacementOrder[i]);
    return sources;
}();

std::string_view ValueFor(std::size_t index, const JobInfo& job, std::string_view documentKey, DateTime time,
                          DateParts& dates)
{
    const auto field = [](const std::optional<std::string>& value) {
        return value ? std::string_view(*value) : std::string_view();
    };
    switch (Sources[index]) {
    case Source::DocumentKey:
        return documentKey;
    case Source::QueueName:
        return field(job.QueueName);
    case Source::MachineName:
        return field(job.MachineName);
    case Source::User:
        return field(job.User);
    case Source::Year:
        return dates.Get(time, P::YearFormat);
    case Source::Month:
        return dates.Get(time, P::MonthFormat);
    case Source::Day:
        return dates.Get(time, P::DayFormat);
    case Source::Date:
        return dates.Get(time, P::DateFormat);
    case Source::Nothing:
        break;
    }
    return {};
}

// The key (its index in the replacement order) whose placeholder, in ASCII
// letters of either case, stands at text[at], which is an opening delimiter;
// none when no key's does.
std::optional<std::size_t> AsciiPlaceholderAt(std::string_view text, std::size_t at) noexcept
{
    for (std::size_t i = 0; i < P::KeysInReplacementOrder.size(); ++i) {
        const std::string_view key = P::KeysInReplacementOrder[i];
        if (text.size() - at < key.size() + 2 || text[at + 1 + key.size()] != P::Close)
            continue;
        std::size_t k = 0;
        while (k < key.size() && Text::AsciiLower(text[at + 1 + k]) == Text::AsciiLower(key[k]))
            ++k;
        if (k == key.size())
            return i;
    }
    return std::nullopt;
}

// The template expanded in one pass over it, when that gives exactly what
// replacing key by key gives: every opening delimiter of the template opens
// a placeholder of a key written in ASCII, and no value put in holds an
// opening delimiter. A key's placeholder found at its turn then begins at an
// opening delimiter, which still opens one of the template's own
// placeholders; keys differ and hold no delimiter, so at each key's turn
// exactly the template's placeholders of that key are found. False, with
// expanded in any state, when the template is not of that kind.
bool ExpandInOnePass(std::string_view text, const JobInfo& job, std::string_view documentKey, DateTime time,
                     DateParts& dates, std::string& expanded)
{
    // Templates and values are short: a loop finds a delimiter sooner than
    // a call would.
    const auto findOpen = [](std::string_view in, std::size_t from) {
        return static_cast<std::size_t>(std::find(in.begin() + static_cast<std::ptrdiff_t>(from), in.end(), P::Open) -
                                        in.begin());
    };
    std::size_t copied = 0;
    for (std::size_t at = findOpen(text, 0); at != text.size(); at = findOpen(text, copied)) {
        const std::optional<std::size_t> key = AsciiPlaceholderAt(text, at);
        if (!key)
            return false;
        const std::string_view value = ValueFor(*key, job, documentKey, time, dates);
        if (findOpen(value, 0) != value.size())
            return false;
        expanded.append(text, copied, at - copied);
        expanded.append(value);
        copied = at + P::KeysInReplacementOrder[*key].size() + 2;
    }
    expanded.append(text, copied, std::string_view::npos);
    return true;
}

} // namespace

std::string OutputNaming::ExpandTemplate(const std::optional<std::string>& templateText, const JobInfo& job,
                                         std::string_view documentKey, DateTime time)
{
    if (!templateText)
        throw std::invalid_argument("The output template is not set.");
    DateParts& dates = dateParts;
    std::string text;
    text.reserve(templateText->size() + 32);
    if (ExpandInOnePass(*templateText, job, documentKey, time, dates, text))
        return text;
    const Placeholders& placeholders = AllPlaceholders();
    text = *templateText;
    std::string next;
    for (std::size_t i = 0; i < placeholders.texts.size(); ++i) {
        const Text::IgnoreCaseSearcher& searcher = *placeholders.searchers[i];
        auto found = searcher.Find(text);
        if (!found)
            continue;
        // Values (date formatting in particular) are only made for keys in use.
        const std::string_view value = ValueFor(i, job, documentKey, time, dates);
        next.clear();
        std::size_t copied = 0;
        while (found) {
            next.append(text, copied, found->Offset - copied);
            next.append(value);
            copied = found->Offset + found->Length;
            found = searcher.Find(text, copied);
        }
        next.append(text, copied, std::string::npos);
        text.swap(next);
    }
    return text;
}

std::string OutputNaming::MakeSafeFileName(const std::optional<std::string>& name)
{
    return MakeSafeFileName(std::optional<std::string>(name));
}

std::string OutputNaming::MakeSafeFileName(std::optional<std::string>&& name)
{
    if (!name)
        throw std::invalid_argument("The file name is not set.");
    static const auto forbidden = [] {
        std::array<bool, 256> table {};
        table[0] = true;
        table[static_cast<unsigned char>('/')] = true;
        for (const char c : ExtraForbiddenFileNameCharacters)
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    std::string safe = std::move(*name);
    for (char& c : safe) {
        if (forbidden[static_cast<unsigned char>(c)])
            c = '_';
    }
    // A key read from a job could otherwise make the writer step up a directory.
    if (safe == "." || safe == "..")
        safe.assign(safe.size(), '_');
    return safe;
}

} // namespace Quorvex::Core
