#pragma once

// What both parts of the client benchmark need: the median of the runs'
// figures, and the environment of a child process that runs the client.

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Quorvex::Bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Offscreen, with a user data folder below home, so the client starts with
// its default settings (or those written there) whatever the machine's user
// has saved.
inline QProcessEnvironment ChildEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return environment;
}

} // namespace Quorvex::Bench
