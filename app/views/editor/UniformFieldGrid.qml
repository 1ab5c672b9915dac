// UniformFieldGrid: fields side by side in equal columns, filled row by row
// (as a uniform grid): every column takes an equal share of the width,
// whatever its content, 12 between columns and 8 between rows; hidden
// children take no cell, and the columns keep their widths without them. A field may span
// columns (Layout.columnSpan). On a grid too narrow for its fields (each
// needs its label on one line and a usable control: a Field's neededWidth,
// another item's implicit width) it uses fewer columns, down to one.
//   columns    the number of columns when there is room
//   default    the fields (usually Field items), in reading order
// The fields' own margins (Field.rightGap, a first row's bottom margin) are
// left out: the spacings keep them apart, so the last field of a row still
// ends at the grid's edge, and rows stay 8 apart, when the grid uses fewer
// columns.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ShareGrid {
    id: grid

    property int columns: 1
    readonly property int usedColumns: fit(width, children)

    columnSpacing: Units.spacingL
    rowSpacing: Units.spacingM
    cellMargins: false
    shares: {
        const equal = [];
        for (let c = 0; c < usedColumns; ++c)
            equal.push(1);
        return equal;
    }

    function needOf(item) {
        return item.neededWidth !== undefined ? item.neededWidth : item.implicitWidth;
    }

    function fit(totalWidth, items) {
        for (let count = Math.max(1, columns); count > 1; --count) {
            const cell = (totalWidth - columnSpacing * (count - 1)) / count;
            let fits = true;
            for (let i = 0; i < items.length && fits; ++i) {
                const item = items[i];
                if (!item.visible)
                    continue;
                const span = Math.min(spanOf(item), count);
                fits = needOf(item) <= cell * span + columnSpacing * (span - 1);
            }
            if (fits)
                return count;
        }
        return 1;
    }
}
