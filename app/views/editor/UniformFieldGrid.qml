// UniformFieldGrid: fields side by side in equal columns, filled row by row
// (as a uniform grid): every cell takes 1/columns of the width, whatever its
// content; a field's rightGap (its right margin) stays inside its cell.
// Hidden children take no cell; a field may span columns (Layout.columnSpan).
//   columns    the number of columns
//   default    the fields (usually Field items), in reading order
import QtQuick
import QtQuick.Layouts

GridLayout {
    id: grid

    // Layouts share the width in proportion to the cells' preferred widths
    // (margins included), so equal large ones give equal cells without
    // tying any size to the grid's own width.
    readonly property int cellHint: 1000

    columnSpacing: 0
    rowSpacing: 0
    Layout.fillWidth: true
    Layout.fillHeight: false

    function applyCells() {
        for (let i = 0; i < children.length; ++i) {
            const cell = children[i];
            cell.Layout.fillWidth = true;
            cell.Layout.minimumWidth = 0;
            cell.Layout.preferredWidth = grid.cellHint * Math.max(1, cell.Layout.columnSpan) - cell.Layout.rightMargin;
        }
    }

    onChildrenChanged: applyCells()
    Component.onCompleted: applyCells()
}
