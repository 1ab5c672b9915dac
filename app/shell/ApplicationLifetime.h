#pragma once

#include <optional>

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Quorvex {

class App;

// How the client presents itself, chosen at start-up: one desktop main
// window, a host that asks for a factory of main views, or one main view
// filling the screen. App's ready hook lets each kind take what it needs
// (Attach); Run then shows it and runs the event loop.
class ApplicationLifetime {
public:
    enum class Kind { Desktop, MainViewFactory, SingleView };

    // Command-line option and environment variable that choose the kind.
    static constexpr const char* Option = "--lifetime";
    static constexpr const char* EnvironmentVariable = "QUORVEX_LIFETIME";

    virtual ~ApplicationLifetime();

    [[nodiscard]] virtual Kind GetKind() const = 0;
    // Takes the top-level user interface this kind shows from app. A lifetime
    // that shows nothing of the client's own takes nothing.
    virtual void Attach(App& app);
    // Shows what the ready hook handed over and runs the event loop until the
    // application quits; returns its exit code.
    virtual int Run() = 0;

    // The kind's name on the command line: "desktop", "view-factory", "single-view".
    [[nodiscard]] static QString NameOf(Kind kind);
    [[nodiscard]] static std::optional<Kind> KindFromName(const QString& name);

    // The kind named by "--lifetime <name>" or "--lifetime=<name>" in
    // arguments, else by the environment variable, else desktop; none when
    // the name given is not a kind (the caller reports it).
    [[nodiscard]] static std::optional<Kind> ChooseKind(const QStringList& arguments);

protected:
    ApplicationLifetime() = default;
};

} // namespace Quorvex
