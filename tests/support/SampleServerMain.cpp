// quorvex_sample_server: the sample data set behind a loopback HTTP server,
// for looking at the client with realistic data. Prints the server's address
// and answers until it is stopped.
//   quorvex_sample_server [--port N]
#include "tests/support/SampleData.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        bool ok = false;
        if (arguments[i] == QStringLiteral("--port") && i + 1 < arguments.size()) {
            const uint value = arguments[++i].toUInt(&ok);
            ok = ok && value <= 65535;
            port = static_cast<quint16>(value);
        }
        if (!ok) {
            std::fprintf(stderr, "usage: quorvex_sample_server [--port N]\n");
            return 2;
        }
    }
    try {
        Quorvex::Testing::SampleServer server(Quorvex::Testing::SampleData::Realistic(), port);
        std::printf("%s\n", server.UrlText().c_str());
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quorvex_sample_server: %s\n", failure.what());
        return 1;
    }
}
