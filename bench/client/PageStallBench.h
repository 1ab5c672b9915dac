#pragma once

// How long the window stands still while a page takes in the largest reply
// of its kind: the client loads each page against a loopback server, and a
// short timer on the UI thread records how late its ticks come.

#include <QtCore/QString>

#include <string>
#include <vector>

namespace Quorvex::Bench {

struct PageStallOptions {
    int Runs {5};
    // The large replies' row counts are multiplied by this (1: the largest
    // the reply size limit lets through).
    double Scale {1.0};
    // Only the pages with these tags (entries, search, jobs, dashboard,
    // settings); all when empty.
    std::vector<std::string> Pages {};
};

// Serves the replies and runs one client process per page and size; prints
// the figures. 0 on success.
int RunPageStalls(const QString& program, const PageStallOptions& options);

// The client side, in a process of its own: "--page-child <page> <server url>
// <rows> <documents>". Prints "stall <ms>", "load <ms>" and "ticks <n>".
int RunPageChild(int argc, char** argv, const QString& page, const QString& serverUrl, int rows, int documents);

} // namespace Quorvex::Bench
