// CellRow: the cells of a list row (or of headings) in fixed-width columns.
// Each child gets the width of the column at its position; a width of 0 or
// less takes the width the fixed columns leave. Texts should elide.
//   widths   [140, 120, 0, ...], one per child, in order
import QtQuick
import QtQuick.Layouts

RowLayout {
    id: root

    property var widths: []

    spacing: 0

    function applyWidths() {
        for (let i = 0; i < children.length; ++i) {
            const w = i < widths.length ? widths[i] : 0;
            const cell = children[i];
            cell.Layout.fillWidth = w <= 0;
            cell.Layout.preferredWidth = w > 0 ? w : 0;
            cell.Layout.minimumWidth = w > 0 ? w : 0;
            cell.Layout.maximumWidth = w > 0 ? w : Number.POSITIVE_INFINITY;
        }
    }

    onWidthsChanged: applyWidths()
    onChildrenChanged: applyWidths()
    Component.onCompleted: applyWidths()
}
