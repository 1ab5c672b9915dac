// RecordRow: the root of a row delegate of a ListCard. It spans the list's
// width, shows the hover and selection backgrounds in theme colours and
// reports a click to the card, which hands the row's record to the view.
// The row's cells go into contentItem (usually a CellRow).
//   index (required)   the row's index, set by the list
//   selected           whether this row is the list's selected row
import QtQuick
import QtQuick.Controls
import Quorvex

ItemDelegate {
    id: row

    required property int index
    readonly property bool selected: ListView.isCurrentItem

    width: ListView.view ? ListView.view.width : implicitWidth
    leftPadding: 12
    rightPadding: 12
    topPadding: 9
    bottomPadding: 9
    highlighted: selected
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 8
        color: row.selected ? Qt.rgba(Theme.AccentBrush.r, Theme.AccentBrush.g, Theme.AccentBrush.b, 0.16)
                            : row.hovered ? Qt.rgba(Theme.TextPrimaryBrush.r, Theme.TextPrimaryBrush.g,
                                                    Theme.TextPrimaryBrush.b, 0.06)
                                          : "transparent"
    }

    onClicked: {
        if (ListView.view && ListView.view.rowPicked)
            ListView.view.rowPicked(row.index);
    }
}
