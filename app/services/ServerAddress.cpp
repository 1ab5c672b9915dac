#include "app/services/ServerAddress.h"

#include "app/services/AppSettings.h"

#include <QtCore/QString>

namespace Quorvex {

std::optional<QUrl> ServerAddress::Parse(const std::string& address)
{
    if (address.empty()) {
        return std::nullopt;
    }
    // Checked as typed and as a base address: both must be absolute.
    const QUrl typed(QString::fromStdString(address), QUrl::StrictMode);
    if (!typed.isValid() || typed.isRelative()) {
        return std::nullopt;
    }
    std::string base = address;
    if (base.back() != '/') {
        base.push_back('/');
    }
    QUrl parsed(QString::fromStdString(base), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative()) {
        return std::nullopt;
    }
    // The server speaks HTTP: any other scheme (file:, data:, ftp:, ...)
    // would only fail later, or reach something that is no server at all.
    const QString scheme = parsed.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || parsed.host().isEmpty()) {
        return std::nullopt;
    }
    return parsed;
}

std::string ServerAddress::UsableOrDefault(const std::string& saved)
{
    return IsUsable(saved) ? saved : std::string(AppSettings::DefaultServerUrl);
}

} // namespace Quorvex
