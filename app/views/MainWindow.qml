// MainWindow: the desktop window of the client: 1280x800 (at least 900x600),
// centred, hosting one MainView. Its icon is set by the application.
//   viewModel   the MainWindowViewModel, handed on to the MainView
//   applicationTitle   the window's title, given by the application
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

ApplicationWindow {
    id: window

    required property string applicationTitle
    property MainWindowViewModel viewModel: null
    readonly property alias mainView: mainView

    title: applicationTitle
    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    x: Screen.virtualX + Math.max(0, (Screen.width - width) / 2)
    y: Screen.virtualY + Math.max(0, (Screen.height - height) / 2)
    color: Theme.WindowBackgroundBrush

    // Closing leaves the page shown: one that would lose the person's work
    // asks first, and the window closes once they agree.
    onClosing: (close) => {
        if (window.viewModel && !window.viewModel.RequestClose())
            close.accepted = false;
    }
    // (A Connections handler cannot name a signal that begins with a capital.)
    onViewModelChanged: if (window.viewModel) window.viewModel.CloseAgreed.connect(window.close)

    MainView {
        id: mainView
        objectName: "mainView"
        anchors.fill: parent
        viewModel: window.viewModel
    }
}
