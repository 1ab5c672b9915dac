// ListCard: a list in a Panel card. The card's padding (6 by default; 0 on
// the dashboard) replaces the Panel's own; the list has no background of its
// own. Items above the list (a section title, a hint) are the card's
// children; optional column headings sit between them and the list; footer
// items (an empty-list text) sit below the list.
//   model            the view model's record list
//   delegate         the row template; its root is a RecordRow
//   selectedItem     bind to the view model's selected record; the list
//                    follows it (none or a record that is not listed
//                    selects no row)
//   recordPicked(record)  the user picked a row: write it back to the view
//                    model (onRecordPicked: (record) => viewModel.SelectedItem = record)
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
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

Panel {
    id: root

    property alias model: list.model
    property alias delegate: list.delegate
    property var selectedItem
    signal recordPicked(var record)

    property var headings: []
    readonly property alias columnWidths: headingRow.fittedWidths
    property int headingsLeftMargin: 0
    property int headingsRightMargin: 0
    property int headingsBottomMargin: 6
    property int listLeftMargin: 0
    property int listRightMargin: 0
    property int listBottomMargin: 0
    property bool fillHeight: true

    default property alias content: above.data
    // Straight into the card's column, so that hidden footer items take no
    // room (a nested layout would keep their margins).
    property alias footer: cardColumn.data
    readonly property alias list: list

    padding: 6

    // The row of the list that shows the selected record, or -1.
    function indexOfSelected() {
        const rows = list.model;
        if (!rows || root.selectedItem === undefined || root.selectedItem === null)
            return -1;
        for (let i = 0; i < rows.Count; ++i) {
            if (rows.Get(i) == root.selectedItem)
                return i;
        }
        return -1;
    }

    function syncSelection() {
        const index = indexOfSelected();
        if (list.currentIndex !== index)
            list.currentIndex = index;
    }

    function pick(index) {
        if (!list.model || index < 0 || index >= list.model.Count)
            return;
        list.forceActiveFocus();
        root.recordPicked(list.model.Get(index));
    }

    onSelectedItemChanged: syncSelection()

    ColumnLayout {
        id: cardColumn
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            id: above
            spacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: false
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
            currentIndex: -1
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

            onRowPicked: (index) => root.pick(index)
            onCountChanged: root.syncSelection()
            Keys.onUpPressed: root.pick(Math.max(0, list.currentIndex - 1))
            Keys.onDownPressed: root.pick(Math.min(list.count - 1, list.currentIndex + 1))
        }
    }
}
