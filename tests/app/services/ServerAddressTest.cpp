// The one rule for usable server addresses, as start-up and the settings
// page apply it.

#include "app/services/ServerAddress.h"
#include "app/services/AppSettings.h"

#include <gtest/gtest.h>

namespace Quorvex {
namespace {

TEST(ServerAddress, AnAbsoluteAddressBecomesABaseEndingWithASlash)
{
    struct Case {
        const char* address;
        const char* base; // none: refused
    };
    const Case cases[] = {
        {"http://server:5080", "http://server:5080/"},
        {"http://server:5080/", "http://server:5080/"},
        {"https://host/print/api", "https://host/print/api/"},
        {"", nullptr},
        {"   ", nullptr},
        {"print-host/api", nullptr},
        {"/api/", nullptr},
        {"http://bad host/", nullptr},
        {"not an address", nullptr},
        {"HTTPS://Host:8443", "https://host:8443/"},
        // Only HTTP reaches the server; other schemes would fail later or
        // reach something else.
        {"file:///etc/passwd", nullptr},
        {"data:text/plain,hello", nullptr},
        {"qrc:/qt/qml/Quorvex/", nullptr},
        {"ftp://server/api", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ws://server:5080/", nullptr},
        {"http:/no-host/api", nullptr},
        {"http://", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const auto parsed = ServerAddress::Parse(c.address);
        // Both functions are held to the same row, so the yes-or-no answer cannot drift from what
        // Parse accepts.
        EXPECT_EQ(ServerAddress::IsUsable(c.address), c.base != nullptr);
        if (c.base != nullptr) {
            // Ends the test when nothing was parsed, because the next line dereferences the
            // result.
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed->toString().toStdString(), c.base);
        } else {
            EXPECT_FALSE(parsed);
        }
    }
}

TEST(ServerAddress, AnUnusableSavedAddressGivesWayToTheDefault)
{
    // A usable address comes back as the text it was: no closing slash is added here, while Parse
    // turns the same kind of input into a base that has one.
    EXPECT_EQ(ServerAddress::UsableOrDefault("http://saved:9000"), "http://saved:9000");
    EXPECT_EQ(ServerAddress::UsableOrDefault("not an address"), AppSettings::DefaultServerUrl);
    EXPECT_EQ(ServerAddress::UsableOrDefault(""), AppSettings::DefaultServerUrl);
    // Being a well-formed URL is not enough: the file scheme is refused here as in the table
    // above.
    EXPECT_EQ(ServerAddress::UsableOrDefault("file:///home/user/"), AppSettings::DefaultServerUrl);
}

} // namespace
} // namespace Quorvex
