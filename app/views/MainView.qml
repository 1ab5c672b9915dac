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
    // The connection indicator follows the last reply from any page.
    readonly property ServerConnection connection: viewModel ? viewModel.Connection : null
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
                ToolTip.text: root.connection ? root.connection.Detail : ""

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
                            visible: root.connection ? root.connection.IsConnected : false
                        }
                        Rectangle {
                            objectName: "disconnectedDot"
                            width: 10
                            height: 10
                            radius: Units.radiusSm
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.DisconnectedBrush
                            visible: root.connection ? !root.connection.IsConnected : true
                        }
                        Text {
                            objectName: "statusText"
                            width: Math.max(0, parent.width - 18)
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.paneOpen
                            text: root.connection ? root.connection.StatusText : ""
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
                // The view model's page, never the list's own: a page that
                // would lose the person's edits may refuse to be left.
                currentIndex: selectedIndex
                keyNavigationEnabled: false
                highlightFollowsCurrentItem: false
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTabList
                Accessible.name: qsTr("Pages")

                readonly property int selectedIndex: root.viewModel ? root.viewModel.SelectedPageIndex : -1
                // The entries take no keyboard focus of their own. Named
                // here, where the binding is compiled: in an entry, whose
                // control the compiler cannot see, the interpreter would
                // read every enumeration of Qt to find it as the view starts.
                readonly property int entryFocusPolicy: Qt.NoFocus
                // The entry the keyboard is on: the arrows move it, Enter or
                // Space shows its page (each page loads when shown, so
                // passing over an entry loads nothing).
                property int keyIndex: -1
                function show(index, byMouse) {
                    if (root.viewModel && index >= 0 && index < count) {
                        root.pageShownByMouse = byMouse && index !== selectedIndex;
                        root.viewModel.SelectedPageIndex = index;
                    }
                }
                function moveKey(index) {
                    if (count > 0) {
                        keyIndex = Math.max(0, Math.min(count - 1, index));
                        positionViewAtIndex(keyIndex, ListView.Contain);
                    }
                }
                onActiveFocusChanged: if (activeFocus) keyIndex = selectedIndex
                Keys.onUpPressed: moveKey(keyIndex - 1)
                Keys.onDownPressed: moveKey(keyIndex + 1)
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Home)
                        moveKey(0);
                    else if (event.key === Qt.Key_End)
                        moveKey(count - 1);
                    else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                        show(keyIndex, false);
                    else
                        return;
                    event.accepted = true;
                }

                delegate: ItemDelegate {
                    id: entry
                    required property var model
                    required property int index
                    readonly property bool keyFocused: navigationList.activeFocus && navigationList.keyIndex === index

                    objectName: "navigationEntry" + index
                    width: ListView.view.width
                    highlighted: ListView.isCurrentItem
                    hoverEnabled: true
                    // The list takes the keyboard for its entries.
                    focusPolicy: navigationList.entryFocusPolicy
                    Keys.forwardTo: [navigationList]
                    leftPadding: Units.spacingM
                    rightPadding: Units.spacingM
                    topPadding: Units.spacingS
                    bottomPadding: Units.spacingS
                    onClicked: navigationList.show(index, true)
                    // Only while the pane is closed: open, the title shows.
                    readonly property bool toolTipWanted: hovered && !root.paneOpen
                    ToolTip.visible: toolTipWanted
                    ToolTip.delay: 600
                    ToolTip.text: model.Title
                    Accessible.role: Accessible.PageTab
                    Accessible.name: model.Title
                    Accessible.selected: highlighted
                    Accessible.focused: keyFocused

                    background: Rectangle {
                        objectName: "entryBackground"
                        radius: Units.radiusXl
                        color: entry.highlighted ? Theme.SelectedBackgroundBrush
                             : entry.hovered ? Theme.HoverBackgroundBrush
                             : "transparent"
                        // The pane is dark in every theme: the ring is white.
                        border.width: entry.keyFocused ? 2 : 0
                        border.color: Theme.OnAccentBrush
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

    // A page shown while the keyboard was in the page before (a job opened
    // from the dashboard) takes the keyboard at its first control, so that
    // it is not left nowhere. Not a page picked with the mouse: a click on a
    // button of the page before put the keyboard there, not the person's
    // keys, and the first control would wear the ring for nothing.
    property bool keyboardInPage: false
    property bool pageShownByMouse: false
    function within(item, ancestor) {
        for (let at = item; at; at = at.parent) {
            if (at === ancestor)
                return true;
        }
        return false;
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const window = root.Window.window;
            const focused = window ? window.activeFocusItem : null;
            // While a page goes the focus falls back to the items around
            // it, and pop-ups hold it for a while: only the pane and the
            // page count.
            if (focused === null)
                return;
            if (root.within(focused, pageHost))
                root.keyboardInPage = true;
            else if (root.within(focused, pane))
                root.keyboardInPage = false;
            else
                return;
            Qt.callLater(root.reveal, focused);
        }
    }

    // The control the keyboard reached is scrolled into view in every
    // scrolling area around it (lists place their own rows).
    function reveal(item) {
        if (!item || !item.visible || !root.within(item, root))
            return;
        const margin = Units.spacingXxl;
        for (let at = item.parent; at; at = at.parent) {
            if (!(at instanceof Flickable) || at instanceof ListView || at instanceof GridView
                    || at.height <= 0 || at.contentHeight <= at.height)
                continue;
            const box = item.mapToItem(at.contentItem, 0, 0, item.width, item.height);
            let y = at.contentY;
            if (box.y + box.height > y + at.height)
                y = box.y + box.height - at.height + margin;
            if (box.y < y)
                y = box.y - margin;
            at.contentY = Math.max(0, Math.min(at.contentHeight - at.height, y));
        }
    }
    Connections {
        target: pageHost
        function onViewChanged() {
            // Once the new view has taken its place and size.
            if (root.keyboardInPage && pageHost.view)
                Qt.callLater(root.focusPage);
        }
    }
    function focusPage() {
        const first = navigationList.nextItemInFocusChain(true);
        const byMouse = root.pageShownByMouse;
        root.pageShownByMouse = false;
        if (!byMouse && first && pageHost.view && root.within(first, pageHost.view))
            first.forceActiveFocus(Qt.TabFocusReason);
    }
}
