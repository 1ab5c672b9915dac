#pragma once

#include "app/services/ApiClient.h"
#include "app/services/AppSettings.h"
#include "app/viewmodels/Command.h"
#include "app/viewmodels/DashboardViewModel.h"
#include "app/viewmodels/ItemDetailViewModel.h"
#include "app/viewmodels/NavigationEntry.h"
#include "app/viewmodels/ObservableRecordList.h"
#include "app/viewmodels/ServerConnection.h"
#include "app/viewmodels/ViewModelRoot.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Quorvex {

class IThemeChoices;

// The view model of the main window or main view: given the client's
// settings and its API client, it creates the six pages, lists them in the
// navigation pane, tells pages when they are shown or hidden, and keeps the
// pane open or closed. A page that would lose the person's work when left
// is asked first (PageViewModelBase::RequestLeave).
class MainWindowViewModel : public ViewModelRoot {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the application")
    Q_PROPERTY(Quorvex::ApiClient* Api READ ApiObject CONSTANT FINAL)
    // The address of the server the pages talk to, for the pane's status box.
    Q_PROPERTY(QString ServerUrl READ ServerUrl NOTIFY ServerUrlChanged FINAL)
    // What the client last heard from the server, on any page: the pane's
    // connection indicator.
    Q_PROPERTY(Quorvex::ServerConnection* Connection READ Connection CONSTANT FINAL)
    Q_PROPERTY(Quorvex::DashboardViewModel* Dashboard READ Dashboard CONSTANT FINAL)
    Q_PROPERTY(Quorvex::ItemDetailViewModel* ItemDetail READ ItemDetail CONSTANT FINAL)
    Q_PROPERTY(Quorvex::RecordListModelBase* Pages READ PagesModel CONSTANT FINAL)
    // A NavigationEntry; writing anything else (a cleared selection) is ignored.
    Q_PROPERTY(QVariant SelectedPage READ SelectedPageValue WRITE SetSelectedPageValue NOTIFY SelectedPageChanged FINAL)
    // The position of SelectedPage in Pages, for list views that select by index.
    Q_PROPERTY(
        int SelectedPageIndex READ SelectedPageIndex WRITE SetSelectedPageIndex NOTIFY SelectedPageIndexChanged FINAL)
    Q_PROPERTY(bool IsPaneOpen READ IsPaneOpen WRITE SetIsPaneOpen NOTIFY IsPaneOpenChanged FINAL)
    Q_PROPERTY(double PaneWidth READ PaneWidth NOTIFY PaneWidthChanged FINAL)
    Q_PROPERTY(Quorvex::Command* TogglePaneCommand READ TogglePaneCommand CONSTANT FINAL)

public:
    static constexpr double OpenPaneWidth = 240;
    static constexpr double ClosedPaneWidth = 88;

    // Titles of the pages, as their views head them.
    static const QString DashboardTitle;
    static const QString ItemDetailTitle;
    static const QString ProfileEditorTitle;
    static const QString EntryListTitle;
    static const QString SearchTitle;
    static const QString SettingsTitle;

    static constexpr std::chrono::milliseconds DefaultRefreshInterval {std::chrono::seconds {10}};

    // The settings, the client and the themes outlive the shell; the
    // dashboard refreshes every refreshInterval.
    MainWindowViewModel(AppSettings& settings, ApiClient& api, IThemeChoices& themes,
                        std::chrono::milliseconds refreshInterval = DefaultRefreshInterval, QObject* parent = nullptr);
    ~MainWindowViewModel() override;

    [[nodiscard]] AppSettings& Settings() noexcept { return settings_; }
    [[nodiscard]] ApiClient& Api() noexcept { return api_; }
    [[nodiscard]] ApiClient* ApiObject() noexcept { return &api_; }
    [[nodiscard]] QString ServerUrl() const { return api_.ServerUrlText(); }
    [[nodiscard]] ServerConnection* Connection() noexcept { return &connection_; }
    [[nodiscard]] DashboardViewModel* Dashboard() const noexcept { return dashboard_; }
    [[nodiscard]] ItemDetailViewModel* ItemDetail() const noexcept { return itemDetail_; }
    [[nodiscard]] ObservableRecordList<NavigationEntry>& Pages() noexcept { return pages_; }
    [[nodiscard]] RecordListModelBase* PagesModel() noexcept { return &pages_; }

    [[nodiscard]] const NavigationEntry& SelectedPage() const noexcept { return selectedPage_; }
    void SetSelectedPage(const NavigationEntry& value);
    [[nodiscard]] QVariant SelectedPageValue() const;
    void SetSelectedPageValue(const QVariant& value);
    [[nodiscard]] int SelectedPageIndex() const;
    void SetSelectedPageIndex(int index);

    [[nodiscard]] bool IsPaneOpen() const noexcept { return isPaneOpen_; }
    void SetIsPaneOpen(bool value);
    [[nodiscard]] double PaneWidth() const noexcept { return isPaneOpen_ ? OpenPaneWidth : ClosedPaneWidth; }

    [[nodiscard]] Command* TogglePaneCommand();

    // Flips the pane and remembers its state; a failed save is ignored.
    void TogglePane();
    // Shows the job page at the job with that key.
    void OpenJob(const QString& jobKey);

    // Whether the window may close now. When the page shown would lose the
    // person's work, it asks first and this gives false; CloseAgreed follows
    // once the person agrees.
    Q_INVOKABLE bool RequestClose();

Q_SIGNALS:
    void CloseAgreed();
    void ServerUrlChanged();
    void SelectedPageChanged();
    void SelectedPageIndexChanged();
    void IsPaneOpenChanged();
    void PaneWidthChanged();

private:
    void OnSelectedPageChanged(const NavigationEntry& value);
    void AddPage(const QString& title, PageViewModelBase* viewModel, const QString& iconName);

    AppSettings& settings_;
    ApiClient& api_;
    ServerConnection connection_;
    DashboardViewModel* dashboard_ = nullptr;
    ItemDetailViewModel* itemDetail_ = nullptr;
    ObservableRecordList<NavigationEntry> pages_;
    NavigationEntry selectedPage_ {};
    std::optional<NavigationEntry> previouslyShown_;
    bool isPaneOpen_ = true;
    Command* togglePaneCommand_ = nullptr;
};

} // namespace Quorvex
