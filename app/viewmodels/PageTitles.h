#pragma once

#include <QtCore/QString>

namespace Quorvex::PageTitles {

// The heading of each page and its entry in the navigation pane. Functions,
// not objects: other fixed texts are built from them during start-up.
[[nodiscard]] inline QString Dashboard()
{
    return QStringLiteral("Dashboard");
}
[[nodiscard]] inline QString ItemDetail()
{
    return QStringLiteral("Jobs");
}
[[nodiscard]] inline QString ProfileEditor()
{
    return QStringLiteral("Routes");
}
[[nodiscard]] inline QString EntryList()
{
    return QStringLiteral("Address lists");
}
[[nodiscard]] inline QString Search()
{
    return QStringLiteral("Search");
}
[[nodiscard]] inline QString Settings()
{
    return QStringLiteral("Settings");
}

} // namespace Quorvex::PageTitles
