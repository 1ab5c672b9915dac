#include "app/shell/ApplicationLifetime.h"

namespace Quorvex {

ApplicationLifetime::~ApplicationLifetime() = default;

void ApplicationLifetime::Attach(App& /*app*/) { }

QString ApplicationLifetime::NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Desktop:
        return QStringLiteral("desktop");
    case Kind::MainViewFactory:
        return QStringLiteral("view-factory");
    case Kind::SingleView:
        return QStringLiteral("single-view");
    }
    return {};
}

std::optional<ApplicationLifetime::Kind> ApplicationLifetime::KindFromName(const QString& name)
{
    for (const Kind kind : {Kind::Desktop, Kind::MainViewFactory, Kind::SingleView}) {
        if (name.trimmed().compare(NameOf(kind), Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<ApplicationLifetime::Kind> ApplicationLifetime::ChooseKind(const QStringList& arguments)
{
    const QString option = QString::fromLatin1(Option);
    const QString prefix = option + u'=';
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(prefix)) {
            return KindFromName(argument.mid(prefix.size()));
        }
        if (argument == option) {
            return i + 1 < arguments.size() ? KindFromName(arguments[i + 1]) : std::nullopt;
        }
    }
    const QString fromEnvironment = qEnvironmentVariable(EnvironmentVariable);
    if (!fromEnvironment.trimmed().isEmpty()) {
        return KindFromName(fromEnvironment);
    }
    return Kind::Desktop;
}

} // namespace Quorvex
