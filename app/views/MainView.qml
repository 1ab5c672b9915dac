// MainView: the client's shell: the collapsible navigation pane (toggle,
// title, connection status, the list of pages) and, beside it, the page host
// over a gradient background with three clipped glow circles.
//   viewModel   the MainWindowViewModel (set after the view is built; may be null)
// Attached to a window, it makes that window the owner of the file pickers.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

MainViewBase {
    id: root

    property MainWindowViewModel viewModel: null
    readonly property bool paneOpen: viewModel ? viewModel.IsPaneOpen : true
    readonly property DashboardViewModel dashboard: viewModel ? viewModel.Dashboard : null
    readonly property alias pane: pane
    readonly property alias navigationList: navigationList
    readonly property alias pageHost: pageHost

    // Pane glyph: three bars, the last one short.
    readonly property string toggleGlyph: "M3.5 6h17M3.5 12h17M3.5 18h9"
    readonly property string toggleText: "Toggle the navigation bar"

    implicitWidth: 1280
    implicitHeight: 800

    Rectangle {
        anchors.fill: parent
        color: Theme.WindowBackgroundBrush
    }

    // The navigation pane.
    Rectangle {
        id: pane
        objectName: "navigationPane"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.viewModel ? root.viewModel.PaneWidth : 240
        color: Theme.PaneBackgroundBrush
        clip: true

        Behavior on width {
            NumberAnimation { duration: 180; easing.type: Easing.InOutCubic }
        }

        Item {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.topMargin: 16
            anchors.rightMargin: 12
            anchors.bottomMargin: 16

            Row {
                id: header
                anchors.left: parent.left
                anchors.top: parent.top
                spacing: 8

                Button {
                    id: toggleButton
                    objectName: "paneToggle"
                    padding: 10
                    hoverEnabled: true
                    onClicked: if (root.viewModel) root.viewModel.TogglePaneCommand.Execute()
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: root.toggleText
                    Accessible.name: root.toggleText
                    contentItem: PathGlyph {
                        implicitWidth: 22
                        implicitHeight: 22
                        path: root.toggleGlyph
                        strokeColor: "#FFFFFFFF"
                        strokeWidth: 2.4
                    }
                    background: Rectangle {
                        objectName: "paneToggleBackground"
                        radius: 10
                        color: toggleButton.hovered ? Theme.HoverBackgroundBrush : "#00FFFFFF"
                        border.width: 0
                        FocusFrame {
                            shown: toggleButton.visualFocus
                            controlRadius: 10
                            ringColor: "#FFFFFFFF"
                        }
                    }
                }

                Column {
                    objectName: "titleBlock"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.paneOpen
                    Text {
                        text: "Job Console"
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        color: "#FFFFFFFF"
                    }
                    Text {
                        text: "Print server admin client"
                        font.pixelSize: 11
                        color: Theme.PaneMutedTextBrush
                    }
                }
            }

            // Connection status, at the bottom of the pane.
            Rectangle {
                id: statusBox
                objectName: "connectionStatus"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                implicitHeight: statusColumn.implicitHeight + 24
                height: implicitHeight
                radius: 10
                color: Theme.PaneCardBrush

                HoverHandler { id: statusHover }
                ToolTip.visible: statusHover.hovered && ToolTip.text.length > 0
                ToolTip.delay: 600
                ToolTip.text: root.dashboard ? root.dashboard.Version : ""

                Column {
                    id: statusColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 4

                    Row {
                        spacing: 8
                        width: parent.width
                        Rectangle {
                            objectName: "connectedDot"
                            width: 10
                            height: 10
                            radius: 5
                            anchors.verticalCenter: parent.verticalCenter
                            color: "#FF3FB950"
                            visible: root.dashboard ? root.dashboard.IsConnected : false
                        }
                        Rectangle {
                            objectName: "disconnectedDot"
                            width: 10
                            height: 10
                            radius: 5
                            anchors.verticalCenter: parent.verticalCenter
                            color: "#FFF85149"
                            visible: root.dashboard ? !root.dashboard.IsConnected : true
                        }
                        Text {
                            objectName: "statusText"
                            width: Math.max(0, parent.width - 18)
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.paneOpen
                            text: root.dashboard ? root.dashboard.Version : ""
                            color: "#FFFFFFFF"
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                        }
                    }
                    Text {
                        objectName: "serverAddress"
                        width: parent.width
                        visible: root.paneOpen
                        text: root.viewModel ? root.viewModel.ServerUrl : ""
                        color: Theme.PaneMutedTextBrush
                        font.pixelSize: 12
                        wrapMode: Text.WrapAnywhere
                    }
                }
            }

            ListView {
                id: navigationList
                objectName: "navigationList"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: header.bottom
                anchors.topMargin: 18
                anchors.bottom: statusBox.top
                anchors.bottomMargin: 12
                clip: true
                spacing: 4
                boundsBehavior: Flickable.StopAtBounds
                model: root.viewModel ? root.viewModel.Pages : null
                currentIndex: -1
                keyNavigationEnabled: true

                // The list follows the view model's selection, and a choice in
                // the list goes back to the view model.
                readonly property int selectedIndex: root.viewModel ? root.viewModel.SelectedPageIndex : -1
                function follow() {
                    if (count > 0 && currentIndex !== selectedIndex)
                        currentIndex = selectedIndex
                }
                onSelectedIndexChanged: follow()
                onCountChanged: follow()
                onCurrentIndexChanged: {
                    if (root.viewModel && currentIndex >= 0 && currentIndex !== selectedIndex)
                        root.viewModel.SelectedPageIndex = currentIndex
                }

                delegate: ItemDelegate {
                    id: entry
                    required property var model
                    required property int index

                    objectName: "navigationEntry" + index
                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    hoverEnabled: true
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 6
                    bottomPadding: 6
                    onClicked: navigationList.currentIndex = index
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: model.Title

                    background: Rectangle {
                        objectName: "entryBackground"
                        radius: 10
                        color: entry.highlighted ? Theme.SelectedBackgroundBrush
                             : entry.hovered ? Theme.HoverBackgroundBrush
                             : "transparent"
                    }
                    contentItem: Row {
                        Rectangle {
                            width: 36
                            height: 36
                            radius: 9
                            color: "#FFF5F7FA"
                            anchors.verticalCenter: parent.verticalCenter
                            Image {
                                anchors.fill: parent
                                anchors.margins: 4
                                source: entry.model.IconSource
                                sourceSize.width: 56
                                sourceSize.height: 56
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                            }
                        }
                        Text {
                            objectName: "entryTitle"
                            leftPadding: 12
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.paneOpen
                            text: entry.model.Title
                            font.pixelSize: 14
                            color: "#FFE6EDF5"
                        }
                    }
                }
            }
        }
    }

    // The page column: decorative background, then the page over it.
    Item {
        id: pageColumn
        anchors.left: pane.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Item {
            id: backdrop
            objectName: "backdrop"
            anchors.fill: parent
            clip: true
            enabled: false

            BrushRectangle {
                anchors.fill: parent
                fill: Theme.BackgroundGradientBrush
            }
            BrushRectangle {
                objectName: "glow1"
                width: 620
                height: 620
                radius: 310
                x: -160
                y: -220
                fill: Theme.Glow1Brush
            }
            BrushRectangle {
                objectName: "glow2"
                width: 560
                height: 560
                radius: 280
                x: backdrop.width - width + 140
                y: -120
                fill: Theme.Glow2Brush
            }
            BrushRectangle {
                objectName: "glow3"
                width: 700
                height: 700
                radius: 350
                x: (backdrop.width - width) / 2
                y: backdrop.height - height + 320
                fill: Theme.Glow3Brush
            }
        }

        ThemedPane {
            anchors.fill: parent
            ViewHost {
                id: pageHost
                objectName: "pageHost"
                anchors.fill: parent
                content: root.viewModel && root.viewModel.SelectedPage ? root.viewModel.SelectedPage.ViewModel : null
            }
        }
    }

    Component.onCompleted: navigationList.follow()
}
