// quorvex_sample_server: the sample data set behind a loopback HTTP server,
// for looking at the client with realistic data. Prints the server's address
// and answers until it is stopped. Its behaviour can be switched while it
// runs: each line typed on standard input is a command (slow, fail,
// refuse-key, stop, start, ...; "help" lists them), and --run gives
// commands to carry out at start.
//   quorvex_sample_server [--port N] [--run COMMAND]...
#include "tests/support/SampleData.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

void Print(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    QStringList commands;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        bool ok = false;
        if (arguments[i] == QStringLiteral("--port") && i + 1 < arguments.size()) {
            const uint value = arguments[++i].toUInt(&ok);
            ok = ok && value <= 65535;
            port = static_cast<quint16>(value);
        } else if (arguments[i] == QStringLiteral("--run") && i + 1 < arguments.size()) {
            commands << arguments[++i];
            ok = true;
        }
        if (!ok) {
            std::fprintf(stderr, "usage: quorvex_sample_server [--port N] [--run COMMAND]...\n%s\n",
                         Quorvex::Testing::SampleServer::Help().toLocal8Bit().constData());
            return 2;
        }
    }
    try {
        Quorvex::Testing::SampleServer server(Quorvex::Testing::SampleData::Realistic(), port);
        Print(server.Url());
        for (const QString& command : commands) {
            Print(server.Command(command));
        }

        // Commands typed while it runs, one a line.
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QByteArray pending;
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char buffer[4096];
            const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (read <= 0) {
                // End of input: the server answers on without commands.
                input.setEnabled(false);
                return;
            }
            pending.append(buffer, static_cast<qsizetype>(read));
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QString line = QString::fromLocal8Bit(pending.left(end)).trimmed();
                pending.remove(0, end + 1);
                if (!line.isEmpty()) {
                    Print(server.Command(line));
                }
            }
        });
        return QCoreApplication::exec();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quorvex_sample_server: %s\n", failure.what());
        return 1;
    }
}
