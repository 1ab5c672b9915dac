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
    readonly property string toggleText: qsTr("Toggle the navigation bar")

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
            anchors.leftMargin: Units.spacingL
            anchors.topMargin: Units.spacingXl
            anchors.rightMargin: Units.spacingL
            anchors.bottomMargin: Units.spacingXl

            Row {
                id: header
                anchors.left: parent.left
                anchors.top: parent.top
                spacing: Units.spacingM

                Button {
                    id: toggleButton
                    objectName: "paneToggle"
                    padding: Units.spacingMl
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
                        strokeColor: Theme.OnAccentBrush
                        strokeWidth: 2.4
                    }
                    background: Rectangle {
                        objectName: "paneToggleBackground"
                        radius: Units.radiusXl
                        color: toggleButton.hovered ? Theme.HoverBackgroundBrush
                                                    : Qt.rgba(Theme.OnAccentBrush.r, Theme.OnAccentBrush.g, Theme.OnAccentBrush.b, 0)
                        border.width: 0
                        FocusFrame {
                            shown: toggleButton.visualFocus
                            controlRadius: Units.radiusXl
                            ringColor: Theme.OnAccentBrush
                        }
                    }
                }

                Column {
                    objectName: "titleBlock"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.paneOpen
                    Text {
                        text: "Job Console"
                        font.pixelSize: Units.fontSizeSectionTitle
                        font.weight: Font.Bold
                        color: Theme.OnAccentBrush
                    }
                    Text {
                        text: qsTr("Print server admin client")
                        font.pixelSize: Units.fontSizeTiny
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
                radius: Units.radiusXl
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
                    anchors.margins: Units.spacingL
                    spacing: Units.spacingXs

                    Row {
                        spacing: Units.spacingM
                        width: parent.width
                        Rectangle {
                            objectName: "connectedDot"
                            width: 10
                            height: 10
                            radius: Units.radiusSm
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.ConnectedBrush
                            visible: root.dashboard ? root.dashboard.IsConnected : false
                        }
                        Rectangle {
                            objectName: "disconnectedDot"
                            width: 10
                            height: 10
                            radius: Units.radiusSm
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.DisconnectedBrush
                            visible: root.dashboard ? !root.dashboard.IsConnected : true
                        }
                        Text {
                            objectName: "statusText"
                            width: Math.max(0, parent.width - 18)
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.paneOpen
                            text: root.dashboard ? root.dashboard.Version : ""
                            color: Theme.OnAccentBrush
                            font.pixelSize: Units.fontSizeBody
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
                        font.pixelSize: Units.fontSizeSmall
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
                anchors.topMargin: Units.spacingXlx
                anchors.bottom: statusBox.top
                anchors.bottomMargin: Units.spacingL
                clip: true
                spacing: Units.spacingXs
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
                    leftPadding: Units.spacingM
                    rightPadding: Units.spacingM
                    topPadding: Units.spacingS
                    bottomPadding: Units.spacingS
                    onClicked: navigationList.currentIndex = index
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: model.Title

                    background: Rectangle {
                        objectName: "entryBackground"
                        radius: Units.radiusXl
                        color: entry.highlighted ? Theme.SelectedBackgroundBrush
                             : entry.hovered ? Theme.HoverBackgroundBrush
                             : "transparent"
                    }
                    contentItem: Row {
                        Rectangle {
                            width: 36
                            height: 36
                            radius: Units.radiusLx
                            color: Theme.PaneIconTileBrush
                            anchors.verticalCenter: parent.verticalCenter
                            Image {
                                objectName: "entryIcon"
                                anchors.fill: parent
                                anchors.margins: Units.spacingXs
                                source: entry.model.Record.IconImageSource
                                sourceSize.width: 56
                                sourceSize.height: 56
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                mipmap: true
                            }
                        }
                        Text {
                            objectName: "entryTitle"
                            leftPadding: Units.spacingL
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.paneOpen
                            text: entry.model.Title
                            font.pixelSize: Units.fontSizeUi
                            color: Theme.PaneTextBrush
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
                radius: width / 2
                x: -160
                y: -220
                fill: Theme.Glow1Brush
            }
            BrushRectangle {
                objectName: "glow2"
                width: 560
                height: 560
                radius: width / 2
                x: backdrop.width - width + 140
                y: -120
                fill: Theme.Glow2Brush
            }
            BrushRectangle {
                objectName: "glow3"
                width: 700
                height: 700
                radius: width / 2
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
                // The settings page takes tens of milliseconds to build and
                // shows only what its view model holds: built once, it is
                // put back on every later visit.
                keptViews: ["Quorvex::SettingsView"]
                content: root.viewModel && root.viewModel.SelectedPage ? root.viewModel.SelectedPage.ViewModel : null
            }
        }
    }

    Component.onCompleted: navigationList.follow()
}
