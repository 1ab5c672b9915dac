#pragma once

#include <array>
#include <string>
#include <string_view>

// Placeholders of the output-name templates (file name, mail subject and
// body). A placeholder is Open + key + Close, e.g. "{QUEUE}"; delimiters and
// keys match in any letter case. Defined once here so that the profile's
// default templates and the engine's naming cannot drift apart.
namespace Quorvex::Core::TemplatePlaceholders {

inline constexpr char Open = '{';
inline constexpr char Close = '}';

// Keys, in the order the engine replaces them (a value inserted by an earlier
// key is searched by the later ones).
inline constexpr std::string_view DocumentKey = "D_KEY"; // the document's key
inline constexpr std::string_view QueueName = "QUEUE"; // the job's queue name
inline constexpr std::string_view MachineName = "HOST"; // the job's machine name
inline constexpr std::string_view User = "JOBUSER"; // the job's user
inline constexpr std::string_view Year4 = "YR4"; // the job's year, YearFormat
inline constexpr std::string_view Year = "YEAR"; // the same year, YearFormat
inline constexpr std::string_view Month = "MON"; // the job's month, MonthFormat
inline constexpr std::string_view Day = "DAY"; // the job's day of month, DayFormat
inline constexpr std::string_view Date = "JDATE"; // the job's date, DateFormat

inline constexpr std::array<std::string_view, 9> KeysInReplacementOrder {
    DocumentKey, QueueName, MachineName, User, Year4, Year, Month, Day, Date};

// Date-time patterns (FormatDateTime) behind the date keys; the date-time is
// the job's submission time.
inline constexpr std::string_view YearFormat = "yyyy"; // e.g. 2024
inline constexpr std::string_view MonthFormat = "MM"; // e.g. 03
inline constexpr std::string_view DayFormat = "dd"; // e.g. 07
inline constexpr std::string_view DateFormat = "yyyy-MM-dd"; // e.g. 2024-03-07

static_assert(DocumentKey.size() == 5 && QueueName.size() == 5 && MachineName.size() == 4 && User.size() == 7 &&
              Year4.size() == 3 && Year.size() == 4 && Month.size() == 3 && Day.size() == 3 && Date.size() == 5);
static_assert(YearFormat.size() == 4 && MonthFormat.size() == 2 && DayFormat.size() == 2 && MonthFormat != DayFormat &&
              DateFormat.size() == 10);
static_assert(Open != Close);

// The placeholder text of a key, as written in a template: "{" + key + "}".
inline std::string Placeholder(std::string_view key)
{
    std::string text;
    text.reserve(key.size() + 2);
    text += Open;
    text += key;
    text += Close;
    return text;
}

} // namespace Quorvex::Core::TemplatePlaceholders
