#include "core/engine/OutputNaming.h"

#include "core/foundation/Text.h"
#include "core/model/TemplatePlaceholders.h"

#include <array>
#include <stdexcept>

namespace Quorvex::Core {
namespace {

namespace P = TemplatePlaceholders;

// The placeholder texts and their searchers, made once.
struct Placeholders {
    std::array<std::string, P::KeysInReplacementOrder.size()> texts;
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

std::string_view ValueFor(std::size_t index, const JobInfo& job, std::string_view documentKey, DateTime time)
{
    const auto field = [](const std::optional<std::string>& value) {
        return value ? std::string_view(*value) : std::string_view();
    };
    const std::string_view key = P::KeysInReplacementOrder[index];
    if (key == P::DocumentKey)
        return documentKey;
    if (key == P::QueueName)
        return field(job.QueueName);
    if (key == P::MachineName)
        return field(job.MachineName);
    if (key == P::User)
        return field(job.User);
    if (key == P::Year4 || key == P::Year)
        return dateParts.Get(time, P::YearFormat);
    if (key == P::Month)
        return dateParts.Get(time, P::MonthFormat);
    if (key == P::Day)
        return dateParts.Get(time, P::DayFormat);
    if (key == P::Date)
        return dateParts.Get(time, P::DateFormat);
    return {};
}

} // namespace

std::string OutputNaming::ExpandTemplate(const std::optional<std::string>& templateText, const JobInfo& job,
                                         std::string_view documentKey, DateTime time)
{
    if (!templateText)
        throw std::invalid_argument("The output template is not set.");
    const Placeholders& placeholders = AllPlaceholders();
    std::string text = *templateText;
    std::string next;
    for (std::size_t i = 0; i < placeholders.texts.size(); ++i) {
        const Text::IgnoreCaseSearcher& searcher = *placeholders.searchers[i];
        auto found = searcher.Find(text);
        if (!found)
            continue;
        // Values (date formatting in particular) are only made for keys in use.
        const std::string_view value = ValueFor(i, job, documentKey, time);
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
    std::string safe = *name;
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
