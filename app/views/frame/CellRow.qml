// CellRow: the cells of a list row in fixed-width columns. Each child gets
// the width of the column at its position; a width of 0 or less takes the
// width the fixed columns leave. Every cell but the last keeps `columnGap`
// free at its right (as right padding), so a long value is cut with its
// ellipsis before it reaches the next column. Texts should elide.
//   widths     [140, 120, 0, ...], one per child, in order (a list with
//              headings takes its ColumnHeadings' fittedWidths)
//   columnGap  free space at the right of each cell but the last (12)
//   minimumFillWidth   when more than 0: on a row too narrow to leave the
//              free-width cell this much, the fixed cells give up width in
//              proportion (for lists without headings; 0)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

RowLayout {
    id: root

    property var widths: []
    property real columnGap: Units.spacingL
    property real minimumFillWidth: 0
    readonly property var usedWidths: {
        let fixed = 0;
        for (const w of widths)
            fixed += w > 0 ? w : 0;
        const room = width - minimumFillWidth;
        if (minimumFillWidth <= 0 || width <= 0 || fixed <= room || fixed <= 0)
            return widths;
        const share = Math.max(0, room) / fixed;
        return widths.map((w) => w > 0 ? Math.max(1, Math.floor(w * share)) : w);
    }

    spacing: 0

    function applyWidths() {
        for (let i = 0; i < children.length; ++i) {
            const w = i < usedWidths.length ? usedWidths[i] : 0;
            const cell = children[i];
            cell.Layout.fillWidth = w <= 0;
            cell.Layout.preferredWidth = w > 0 ? w : 0;
            cell.Layout.minimumWidth = 0;
            cell.Layout.maximumWidth = w > 0 ? w : Number.POSITIVE_INFINITY;
            if (cell.rightPadding !== undefined)
                cell.rightPadding = i + 1 < children.length ? columnGap : 0;
        }
    }

    onUsedWidthsChanged: applyWidths()
    onColumnGapChanged: applyWidths()
    onChildrenChanged: applyWidths()
    Component.onCompleted: applyWidths()
}
