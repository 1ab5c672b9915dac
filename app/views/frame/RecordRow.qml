// RecordRow: the root of a row delegate of a ListCard: a ListItem (full
// width, hover and selection backgrounds) that reports a click to its card,
// which hands the row's record to the view. The row's cells go into
// contentItem (usually a CellRow).
//   index (required)   the row's index, set by the list
//   selected           (read-only) whether this row is the list's selected row
//   keyFocused         (read-only) whether the keyboard is on this row (it
//                      wears the focus ring)
// A screen reader names the row by its cells' texts.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

ListItem {
    id: row

    required property int index
    readonly property bool selected: ListView.isCurrentItem
    readonly property bool keyFocused: ListView.view !== null && ListView.view.activeFocus
                                       && ListView.view.focusRow === index

    // The texts the row shows, in reading order.
    function cellTexts(item) {
        let texts = [];
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible)
                continue;
            if (child instanceof Text) {
                if (child.text.length > 0)
                    texts.push(child.text);
            } else {
                texts = texts.concat(cellTexts(child));
            }
        }
        return texts;
    }

    topPadding: Units.spacingM
    bottomPadding: Units.spacingM
    focusPolicy: Qt.NoFocus
    // The list has the keyboard while this row is its current one: the
    // list's keys come first (Space picks the list's keyboard row, not
    // this one).
    Keys.forwardTo: ListView.view ? [ListView.view] : []
    Accessible.role: Accessible.ListItem
    Accessible.name: contentItem ? cellTexts(contentItem).join(", ") : ""
    Accessible.selected: selected
    Accessible.focused: keyFocused

    Rectangle {
        objectName: "rowFocusFrame"
        anchors.fill: parent
        radius: Units.radiusL
        color: "transparent"
        border.width: 2
        border.color: Theme.FocusRing
        visible: row.keyFocused
    }

    onClicked: {
        if (ListView.view && ListView.view.rowPicked)
            ListView.view.rowPicked(row.index);
    }
}
