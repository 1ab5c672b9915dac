// RecordRow: the root of a row delegate of a ListCard: a ListItem (full
// width, hover and selection backgrounds) that reports a click to its card,
// which hands the row's record to the view. The row's cells go into
// contentItem (usually a CellRow).
//   index (required)   the row's index, set by the list
//   selected           (read-only) whether this row is the list's selected row
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

ListItem {
    id: row

    required property int index
    readonly property bool selected: ListView.isCurrentItem

    topPadding: Units.spacingM
    bottomPadding: Units.spacingM
    focusPolicy: Qt.NoFocus

    onClicked: {
        if (ListView.view && ListView.view.rowPicked)
            ListView.view.rowPicked(row.index);
    }
}
