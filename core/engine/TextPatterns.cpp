#include "core/engine/TextPatterns.h"

namespace Quorvex::Core {
namespace {

#define QUORVEX_ADDRESS_CLASS "[A-Za-z0-9._%+\\-]"

// The domain is checked by a look-ahead (the rest is all of class C, up to
// the end or a final line feed) and a lazy scan for an inner full stop, both
// linear: the plain form C+ '.' C+ backtracks quadratically on long
// candidates, which come from job texts.
constexpr const char* EmailAddressPattern =
    "\\A" QUORVEX_ADDRESS_CLASS "++@"
    "(?=" QUORVEX_ADDRESS_CLASS "++\\n?\\z)" QUORVEX_ADDRESS_CLASS "+?\\." QUORVEX_ADDRESS_CLASS;

#undef QUORVEX_ADDRESS_CLASS

constexpr const char* ParenthesizedListPattern = "MAIL\\(([^)]*+)\\)";

constexpr const char* OptionValuePattern = "%%EMAIL\\s++ADDR=(\\S+?)(?:SUB=|\\s|$)";

} // namespace

const TextPattern& TextPatterns::EmailAddressRegex()
{
    static const TextPattern pattern(EmailAddressPattern, false);
    return pattern;
}

const TextPattern& TextPatterns::ParenthesizedListRegex()
{
    static const TextPattern pattern(ParenthesizedListPattern, true);
    return pattern;
}

const TextPattern& TextPatterns::OptionValueRegex()
{
    static const TextPattern pattern(OptionValuePattern, true);
    return pattern;
}

} // namespace Quorvex::Core
