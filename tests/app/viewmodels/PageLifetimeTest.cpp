// A page that goes away while one of its requests runs: the reply that
// arrives afterwards must not touch it.

#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/SearchViewModel.h"

#include "tests/app/viewmodels/PageTest.h"

namespace Quorvex::Testing {
namespace {

class PageLifetimeTest : public PageTest { };

TEST_F(PageLifetimeTest, ARepliesArrivingAfterThePageIsGoneAreDropped)
{
    // One request of one page. The start function casts back to the class its create function
    // made, so both must name the same one.
    struct Case {
        const char* name;
        QByteArray method;
        QByteArray path;
        const char* reply;
        std::function<std::unique_ptr<PageViewModelBase>(ApiClient&)> create;
        std::function<QCoro::Task<>(PageViewModelBase&)> start;
    };
    const Case cases[] = {
        {"job list", "GET", Paths::RecentJobs, R"([{"jobKey":"J1"}])",
         [](ApiClient& api) { return std::make_unique<ItemDetailViewModel>(api); },
         [](PageViewModelBase& page) { return static_cast<ItemDetailViewModel&>(page).LoadListAsync(); }},
        {"job text save", "POST", Paths::DocumentText, "",
         [](ApiClient& api) {
             auto page = std::make_unique<ItemDetailViewModel>(api);
             // The save works on the selected document, so one has to be selected before the
             // request starts.
             page->SetSelectedDocument(Core::DocumentEntry {.Id = 1, .Key = "D1"});
             return page;
         },
         [](PageViewModelBase& page) { return static_cast<ItemDetailViewModel&>(page).SaveSelectedTextAsync(); }},
        {"search", "GET", Paths::Search, R"([{"id":1}])",
         [](ApiClient& api) { return std::make_unique<SearchViewModel>(api); },
         [](PageViewModelBase& page) { return static_cast<SearchViewModel&>(page).SearchAsync(); }},
        {"entry list", "GET", Paths::Entries, R"([{"id":1}])",
         [](ApiClient& api) { return std::make_unique<EntryListViewModel>(api); },
         [](PageViewModelBase& page) { return static_cast<EntryListViewModel&>(page).LoadAsync(); }},
        {"profiles", "GET", Paths::Profiles, R"([{"id":"p-1"}])",
         [](ApiClient& api) { return std::make_unique<ProfileEditorViewModel>(api); },
         [](PageViewModelBase& page) { return static_cast<ProfileEditorViewModel&>(page).LoadAsync(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PageViewModelBase> page = c.create(api);
        // The handler holds the test's own pointer by reference and destroys the page while the
        // request is being answered. The reply is one the page could use, so a page touched after
        // its end would be caught working with it.
        Route(c.method, c.path, [&page, reply = c.reply](const RecordedRequest&) {
            page.reset(); // the page goes while its request is on the server
            return ScriptedReply::Json(reply);
        });

        // The task is kept apart from the page because it has to run to its end after the page is
        // gone. It must end normally, without an exception.
        auto task = c.start(*page);
        EXPECT_NO_THROW(Run(std::move(task)));
        EXPECT_FALSE(page);
        // Lets late work run while the trace still names this case, so a failure is not blamed on
        // the next one.
        Settle();
    }
}

} // namespace
} // namespace Quorvex::Testing
