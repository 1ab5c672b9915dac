// StatusBoxes: a page's status line: the SuccessBox while the view model has
// a success, the ErrorBox while it has an error, each showing its
// StatusMessage. The view model never sets both flags, so at most one shows.
//   viewModel     the page view model (HasSuccess, HasError, StatusMessage)
//   showSuccess   false leaves the success box out (true)
//   successBox, errorBox   the two boxes (for tests)
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    property QtObject viewModel
    property bool showSuccess: true
    readonly property alias successBox: success
    readonly property alias errorBox: failure

    spacing: 10
    Layout.fillWidth: true

    SuccessBox {
        id: success
        objectName: "successBox"
        visible: root.showSuccess && root.viewModel !== null && root.viewModel.HasSuccess
        text: root.viewModel ? root.viewModel.StatusMessage : ""
        Layout.fillWidth: true
    }
    ErrorBox {
        id: failure
        objectName: "errorBox"
        visible: root.viewModel !== null && root.viewModel.HasError
        text: root.viewModel ? root.viewModel.StatusMessage : ""
        Layout.fillWidth: true
    }
}
