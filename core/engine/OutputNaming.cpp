#include "core/engine/OutputNaming.h"

#include "core/model/TemplatePlaceholders.h"
#include "core/model/Text.h"

#include <array>
#include <stdexcept>

namespace Quorvex::Core {
namespace {

namespace P = TemplatePlaceholders;

const std::array<std::string, P::KeysInReplacementOrder.size()>& PlaceholderTexts()
{
    static const auto texts = [] {
        std::array<std::string, P::KeysInReplacementOrder.size()> result;
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] = P::Placeholder(P::KeysInReplacementOrder[i]);
        return result;
    }();
    return texts;
}

std::string ValueFor(std::size_t index, const JobInfo& job, std::string_view documentKey, DateTime time)
{
    const auto field = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    const std::string_view key = P::KeysInReplacementOrder[index];
    if (key == P::DocumentKey)
        return std::string(documentKey);
    if (key == P::QueueName)
        return field(job.QueueName);
    if (key == P::MachineName)
        return field(job.MachineName);
    if (key == P::User)
        return field(job.User);
    if (key == P::Year4 || key == P::Year)
        return FormatDateTime(time, P::YearFormat);
    if (key == P::Month)
        return FormatDateTime(time, P::MonthFormat);
    if (key == P::Day)
        return FormatDateTime(time, P::DayFormat);
    if (key == P::Date)
        return FormatDateTime(time, P::DateFormat);
    return {};
}

} // namespace

std::string OutputNaming::ExpandTemplate(const std::optional<std::string>& templateText, const JobInfo& job,
                                         std::string_view documentKey, DateTime time)
{
    if (!templateText)
        throw std::invalid_argument("The output template is not set.");
    const auto& placeholders = PlaceholderTexts();
    std::string text = *templateText;
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        // Values (date formatting in particular) are only made for keys in use.
        if (!Text::FindIgnoreCase(text, placeholders[i]))
            continue;
        text = Text::ReplaceIgnoreCase(text, placeholders[i], ValueFor(i, job, documentKey, time));
    }
    return text;
}

std::string OutputNaming::MakeSafeFileName(const std::optional<std::string>& name)
{
    if (!name)
        throw std::invalid_argument("The file name is not set.");
    std::string safe = *name;
    for (char& c : safe) {
        if (c == '\0' || c == '/' || ExtraForbiddenFileNameCharacters.find(c) != std::string_view::npos)
            c = '_';
    }
    // A key read from a job could otherwise make the writer step up a directory.
    if (safe == "." || safe == "..")
        safe.assign(safe.size(), '_');
    return safe;
}

} // namespace Quorvex::Core
