// StatusBoxes: a page's status line: the SuccessBox while the view model has
// a success, the ErrorBox while it has an error, each showing its
// StatusMessage. The view model never sets both flags, so at most one shows.
//   viewModel     the page view model (HasSuccess, HasError, StatusMessage)
//   showSuccess   false leaves the success box out (true)
//   successBox, errorBox   the two boxes (for tests)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    required property PageViewModelBase viewModel
    property bool showSuccess: true
    readonly property alias successBox: success
    readonly property alias errorBox: failure
    readonly property bool showingSuccess: showSuccess && viewModel !== null && viewModel.HasSuccess
    readonly property bool showingError: viewModel !== null && viewModel.HasError

    // Hidden while empty, so an empty status line takes no spacing in the
    // page's layout.
    visible: showingSuccess || showingError
    spacing: Units.spacingMl
    Layout.fillWidth: true
    Layout.fillHeight: false

    SuccessBox {
        id: success
        objectName: "successBox"
        visible: root.showingSuccess
        text: root.viewModel ? root.viewModel.StatusMessage : ""
        Layout.fillWidth: true
    }
    ErrorBox {
        id: failure
        objectName: "errorBox"
        visible: root.showingError
        text: root.viewModel ? root.viewModel.StatusMessage : ""
        Layout.fillWidth: true
    }
}
