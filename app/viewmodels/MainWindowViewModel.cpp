/*
 * Builds the window's six pages, keeps track of the one shown, and handles page switches, the
 * pane's state and closing. A page set by entry, by index or through OpenJob goes through
 * SetSelectedPage, which first asks the shown page whether it may be left; OnSelectedPageChanged
 * then tells the old page it is hidden and starts the new one. Closing asks the shown page the
 * same question. The pages share one connection object and one API client.
 */
#include "app/viewmodels/MainWindowViewModel.h"

#include "app/services/ServerAddress.h"
#include "app/viewmodels/EntryListViewModel.h"
#include "app/viewmodels/PageTitles.h"
#include "app/viewmodels/ProfileEditorViewModel.h"
#include "app/viewmodels/RecordValues.h"
#include "app/viewmodels/SearchViewModel.h"
#include "app/viewmodels/SettingsViewModel.h"

#include <QtCore/QPointer>

namespace Quorvex {

const QString MainWindowViewModel::DashboardTitle = PageTitles::Dashboard();
const QString MainWindowViewModel::ItemDetailTitle = PageTitles::ItemDetail();
const QString MainWindowViewModel::ProfileEditorTitle = PageTitles::ProfileEditor();
const QString MainWindowViewModel::EntryListTitle = PageTitles::EntryList();
const QString MainWindowViewModel::SearchTitle = PageTitles::Search();
const QString MainWindowViewModel::SettingsTitle = PageTitles::Settings();

MainWindowViewModel::MainWindowViewModel(AppSettings& settings, ApiClient& api, IThemeChoices& themes,
                                         std::chrono::milliseconds refreshInterval, QObject* parent)
    : ViewModelRoot(parent)
    , settings_(settings)
    , api_(api)
    , connection_(this)
    , pages_(this)
{
    // Error texts name the address as saved; start-up talks to the default
    // server when the saved one is unusable.
    PageViewModelBase::SetServerUrl(ToQString(ServerAddress::UsableOrDefault(settings_.ServerUrl)));
    connect(&api_, &ApiClient::ServerUrlChanged, this, &MainWindowViewModel::ServerUrlChanged);

    dashboard_ = new DashboardViewModel(api_, refreshInterval, this);
    itemDetail_ = new ItemDetailViewModel(api_, this);
    dashboard_->OpenJobAction = [this](const QString& jobKey) { OpenJob(jobKey); };

    // The order counts: OpenJob takes the page at index 1, and start-up after a settings problem
    // takes the last one, index 5.
    AddPage(DashboardTitle, dashboard_, QStringLiteral("dashboard"));
    AddPage(ItemDetailTitle, itemDetail_, QStringLiteral("jobs"));
    AddPage(ProfileEditorTitle, new ProfileEditorViewModel(api_, this), QStringLiteral("profiles"));
    AddPage(EntryListTitle, new EntryListViewModel(api_, this), QStringLiteral("entries"));
    AddPage(SearchTitle, new SearchViewModel(api_, this), QStringLiteral("search"));
    AddPage(SettingsTitle, new SettingsViewModel(api_, settings_, themes, this), QStringLiteral("settings"));

    // A settings file that could not be used leaves the defaults in use:
    // the page that says so, and where they are set again, comes first.
    SetSelectedPage(pages_.At(settings_.LoadProblem.empty() ? 0 : pages_.Size() - 1));
    SetIsPaneOpen(settings_.IsPaneOpen);
}

MainWindowViewModel::~MainWindowViewModel()
{
    // The pages go before the list that holds their entries.
    for (const auto& entry : pages_.Items()) {
        // The pages are also Qt children of this object. Deleting them in the destructor body
        // takes them off the child list, so they are not deleted twice, and does it while
        // connection_, which they were given, still exists.
        delete entry.ViewModel;
    }
}

void MainWindowViewModel::AddPage(const QString& title, PageViewModelBase* viewModel, const QString& iconName)
{
    viewModel->SetConnection(&connection_);
    pages_.Add(NavigationEntry {.Title = title,
                                .ViewModel = viewModel,
                                .Icon = NavigationEntry::LoadIcon(iconName),
                                .IconSource = NavigationEntry::IconAddress(iconName)});
}

void MainWindowViewModel::SetSelectedPage(const NavigationEntry& value)
{
    // The page shown may hold work of the person's that leaving would lose:
    // it asks them, and the switch happens only once they agree.
    PageViewModelBase* shown = selectedPage_.ViewModel;
    // Choosing the page already shown asks nothing. On a false answer the selection stays, and the
    // callback may come later, so it carries its own copy of the entry and a QPointer that is null
    // if this object is gone by then. It enters this method from the top, so the shown page is
    // asked again before the switch.
    if (shown != nullptr && !(value == selectedPage_) &&
        !shown->RequestLeave([self = QPointer<MainWindowViewModel>(this), value] {
            if (self) {
                self->SetSelectedPage(value);
            }
        })) {
        return;
    }
    SetProperty(selectedPage_, value, QUORVEX_NOTIFIER(MainWindowViewModel, SelectedPage),
                {QUORVEX_NOTIFIER(MainWindowViewModel, SelectedPageIndex)},
                [this](const NavigationEntry& entry) { OnSelectedPageChanged(entry); });
}

QVariant MainWindowViewModel::SelectedPageValue() const
{
    return QVariant::fromValue(selectedPage_);
}

void MainWindowViewModel::SetSelectedPageValue(const QVariant& value)
{
    // A value of another type, or an entry without a page, leaves the selection unchanged.
    if (value.metaType() == QMetaType::fromType<NavigationEntry>()) {
        const auto entry = value.value<NavigationEntry>();
        if (entry.ViewModel != nullptr) {
            SetSelectedPage(entry);
        }
    }
}

int MainWindowViewModel::SelectedPageIndex() const
{
    const auto& items = pages_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == selectedPage_) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MainWindowViewModel::SetSelectedPageIndex(int index)
{
    // With six pages 0 to 5 are accepted; 6, or the -1 that SelectedPageIndex gives for no match,
    // changes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < pages_.Size()) {
        SetSelectedPage(pages_.At(static_cast<std::size_t>(index)));
    }
}

void MainWindowViewModel::OnSelectedPageChanged(const NavigationEntry& value)
{
    // The call brings only the new entry, so the page being left comes from previouslyShown_,
    // which holds nothing on the first switch.
    if (previouslyShown_ && previouslyShown_->ViewModel != nullptr) {
        previouslyShown_->ViewModel->OnPageHidden();
    }
    // Stored before the new page starts, so a switch made during that start hides the right page.
    previouslyShown_ = value;
    if (value.ViewModel != nullptr) {
        // The page loads on its own and reports its own failures.
        (void)value.ViewModel->OnPageShownAsync();
    }
}

void MainWindowViewModel::SetIsPaneOpen(bool value)
{
    SetProperty(isPaneOpen_, value, QUORVEX_NOTIFIER(MainWindowViewModel, IsPaneOpen),
                {QUORVEX_NOTIFIER(MainWindowViewModel, PaneWidth)});
}

Command* MainWindowViewModel::TogglePaneCommand()
{
    return Command::Lazy(togglePaneCommand_, [this] { return Command::Create(this, [this] { TogglePane(); }); });
}

void MainWindowViewModel::TogglePane()
{
    SetIsPaneOpen(!isPaneOpen_);
    // Copied after the setter has run, so the new state is what gets saved: an open pane is stored
    // as false.
    settings_.IsPaneOpen = isPaneOpen_;
    try {
        settings_.Save();
    } catch (...) {
        // The pane keeps its new state for this run; only remembering it failed.
    }
}

bool MainWindowViewModel::RequestClose()
{
    PageViewModelBase* shown = selectedPage_.ViewModel;
    // True lets the caller close now; after false, CloseAgreed is emitted once the page runs the
    // callback.
    return shown == nullptr || shown->RequestLeave([self = QPointer<MainWindowViewModel>(this)] {
        if (self) {
            Q_EMIT self->CloseAgreed();
        }
    });
}

void MainWindowViewModel::OpenJob(const QString& jobKey)
{
    SetSelectedPage(pages_.At(1));
    (void)itemDetail_->OpenJobAsync(jobKey);
}

} // namespace Quorvex
