// ListCard: a list in a Panel card. The card's padding (6 by default; 0 on
// the dashboard) replaces the Panel's own; the list has no background of its
// own. Items above the list (a section title, a hint) are the card's
// children; optional column headings sit between them and the list; footer
// items (an empty-list text) sit below the list.
//   model            the view model's record list
//   delegate         the row template; its root is a RecordRow
//   selection        the view model's selection of this list (a
//                    RecordSelectionBase): the list's current row follows it,
//                    and a click or a key picks through it
//   keysPick         true: the arrow keys (Up, Down, Home, End, Page Up and
//                    Down) pick the row they reach; false, for a list whose
//                    pick does something (opens a record elsewhere): they
//                    move the keyboard's row, and Enter or Space picks it
//   accessibleName   what a screen reader calls the list
//   headings         [{ text, width }] for ColumnHeadings; [] shows none
//   columnWidths     (read-only) the widths the headings use, fitted to the
//                    card: give them to the rows' CellRow
//   headingsLeftMargin, headingsRightMargin, headingsBottomMargin
//                    margins of the headings (0, 0, 6)
//   listLeftMargin, listRightMargin, listBottomMargin   margins of the list (0)
//   fillHeight       true: the list takes the card's remaining height and
//                    scrolls; false: the list is as tall as its rows (inside
//                    a scrolling page)
//   footer           items below the list (list property)
//   padding          the card's padding
//   list             the ListView inside (for tests)
// Tab reaches the list; the keyboard's row wears the focus ring (the whole
// list does while no row is picked).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

Panel {
    id: root

    property alias model: list.model
    property alias delegate: list.delegate
    property RecordSelectionBase selection: null
    property bool keysPick: true
    property string accessibleName

    property var headings: []
    readonly property alias columnWidths: headingRow.fittedWidths
    property int headingsLeftMargin: 0
    property int headingsRightMargin: 0
    property int headingsBottomMargin: Units.spacingS
    property int listLeftMargin: 0
    property int listRightMargin: 0
    property int listBottomMargin: 0
    property bool fillHeight: true

    default property alias content: above.data
    // Straight into the card's column, so that hidden footer items take no
    // room (a nested layout would keep their margins).
    property alias footer: cardColumn.data
    readonly property alias list: list

    padding: Units.spacingS

    function follow() {
        if (root.selection && list.currentIndex !== root.selection.Index)
            list.currentIndex = Qt.binding(() => root.selection ? root.selection.Index : -1);
    }

    // The selected row is brought into view when the selection moves to
    // another row, when the list is first shown and when it is refilled
    // (which moves the list's view by itself).
    readonly property int selectedIndex: root.selection ? root.selection.Index : -1
    property int rowInView: -1
    function showSelected() {
        const index = root.selectedIndex;
        if (index < 0)
            root.rowInView = -1;
        if (index < 0 || index === root.rowInView || index >= list.count || list.height <= 0)
            return;
        list.positionViewAtIndex(index, ListView.Contain);
        root.rowInView = index;
    }
    // Later, once the list has taken in the rows that moved the selection.
    onSelectedIndexChanged: Qt.callLater(root.showSelected)
    Component.onCompleted: Qt.callLater(root.showSelected)
    Connections {
        target: list.model
        function onRowsInserted() {
            root.rowInView = -1;
            Qt.callLater(root.showSelected);
        }
    }

    // A person's pick goes to the view model, which moves the list's
    // current row by its selection.
    function pick(index) {
        if (!root.selection || !list.model || index < 0 || index >= list.model.Count)
            return;
        list.forceActiveFocus();
        list.keyRow = index;
        root.selection.Index = index;
    }

    // A key moved the keyboard's row to index (clamped to the list).
    function moveTo(index) {
        if (list.count <= 0)
            return;
        const row = Math.max(0, Math.min(list.count - 1, index));
        if (root.keysPick) {
            root.pick(row);
        } else {
            list.keyRow = row;
            list.positionViewAtIndex(row, ListView.Contain);
        }
        // The keyboard's row takes the focus (within the list), so that a
        // page that scrolls brings it into view; not when the pick opened a
        // question, which has the keyboard now.
        const item = list.itemAtIndex(row);
        if (item && list.activeFocus)
            item.forceActiveFocus(Qt.TabFocusReason);
    }
    // Rows a page key moves by: as many as the list shows.
    function pageRows() {
        const item = list.itemAtIndex(Math.max(0, list.focusRow));
        return item && item.height > 0 ? Math.max(1, Math.floor(list.height / item.height)) : 10;
    }

    ColumnLayout {
        id: cardColumn
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            id: above
            spacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: false
            // Said outright: the card's column then also gives the room back
            // when an item above the list hides (a notice about its load).
            Layout.preferredHeight: implicitHeight
        }

        ColumnHeadings {
            id: headingRow
            objectName: "columnHeadings"
            visible: root.headings.length > 0
            columns: root.headings
            Layout.leftMargin: root.headingsLeftMargin
            Layout.rightMargin: root.headingsRightMargin
            Layout.bottomMargin: root.headingsBottomMargin
        }

        ListView {
            id: list
            objectName: "list"

            // Raised by a RecordRow when it is clicked.
            signal rowPicked(int index)

            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: root.fillHeight
            // Never the list's own: the view model's selection.
            currentIndex: root.selection ? root.selection.Index : -1
            highlightFollowsCurrentItem: false
            keyNavigationEnabled: false
            Layout.fillWidth: true
            Layout.fillHeight: root.fillHeight
            Layout.preferredHeight: root.fillHeight ? -1 : contentHeight
            Layout.leftMargin: root.listLeftMargin
            Layout.rightMargin: root.listRightMargin
            Layout.bottomMargin: root.listBottomMargin
            ScrollBar.vertical: ScrollBar {
                policy: list.interactive && list.contentHeight > list.height ? ScrollBar.AsNeeded
                                                                               : ScrollBar.AlwaysOff
            }

            // The row the keyboard is on: the picked row, or (keysPick
            // false) the row the keys moved to; -1 for none.
            property int keyRow: -1
            readonly property int focusRow: root.keysPick ? currentIndex
                                            : keyRow >= 0 && keyRow < count ? keyRow : currentIndex

            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: root.accessibleName

            onRowPicked: (index) => root.pick(index)
            // The list moves its current row by itself while it takes in
            // rows that come and go; it goes back to the selection.
            onCurrentIndexChanged: {
                if (root.selection && currentIndex !== root.selection.Index)
                    Qt.callLater(root.follow);
            }
            onHeightChanged: Qt.callLater(root.showSelected)
            // Reached by Tab: the keyboard starts on the picked row.
            onActiveFocusChanged: {
                if (!activeFocus)
                    return;
                keyRow = currentIndex;
                if (focusRow >= 0)
                    positionViewAtIndex(focusRow, ListView.Contain);
            }
            Keys.onUpPressed: root.moveTo(list.focusRow < 0 ? 0 : list.focusRow - 1)
            Keys.onDownPressed: root.moveTo(list.focusRow + 1)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Home)
                    root.moveTo(0);
                else if (event.key === Qt.Key_End)
                    root.moveTo(list.count - 1);
                else if (event.key === Qt.Key_PageUp)
                    root.moveTo(list.focusRow - root.pageRows());
                else if (event.key === Qt.Key_PageDown)
                    root.moveTo(list.focusRow + root.pageRows());
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                    root.pick(Math.max(0, list.focusRow));
                else
                    return;
                event.accepted = true;
            }

            // The list's ring while the keyboard is on it but on no row.
            Rectangle {
                objectName: "listFocusFrame"
                parent: list
                anchors.fill: parent
                z: 2
                radius: Units.radiusL
                color: "transparent"
                border.width: 2
                border.color: Theme.FocusRing
                visible: list.activeFocus && list.focusRow < 0
            }
        }
    }
}
