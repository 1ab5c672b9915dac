// SettingsGrid: cells in columns that share the grid's width in fixed
// proportions (2*, *, 2* ...) with fixed gaps between them; each row is as
// high as its highest cell. Children fill the cells row by row, left to
// right, each as wide as its column (or its span of columns, gaps
// included) and as high as its content; hidden children take no cell.
//   SettingsGrid {
//       shares: [2, 1, 0]      // a share of 0: the column is as wide as its widest cell
//       Field { ... }
//       Field { Layout.columnSpan: 2 ... }
//       IconButton { Layout.alignment: Qt.AlignBottom }   // AlignBottom: level with the row's foot
//   }
//   shares                     one share per column ([1])
//   columnSpacing, rowSpacing  the gaps (12)
// The cells are placed by the grid itself rather than by a layout: widths
// that follow the grid's own width make a layout of the Qt Quick Layouts
// module stop updating.
import QtQuick
import QtQuick.Layouts

Item {
    id: root

    property var shares: [1]
    property real columnSpacing: 12
    property real rowSpacing: 12

    // Every cell's place, recomputed whenever the width, a child's
    // visibility or its content size changes (the reads below bind them).
    readonly property var arrangement: arrange(width, children)

    implicitHeight: arrangement.height
    Layout.fillWidth: true

    function spanOf(item) {
        const span = item.Layout.columnSpan;
        return span > 0 ? span : 1;
    }

    function arrange(totalWidth, items) {
        const count = shares.length;
        const auto = [];
        for (let c = 0; c < count; ++c)
            auto.push(0);
        const visible = [];
        for (let i = 0; i < items.length; ++i) {
            if (items[i].visible)
                visible.push(items[i]);
        }
        // Columns with a share of 0 take their widest single-column cell.
        let column = 0;
        for (const item of visible) {
            const span = Math.min(spanOf(item), count);
            if (column + span > count)
                column = 0;
            if (span === 1 && shares[column] === 0)
                auto[column] = Math.max(auto[column], item.implicitWidth);
            column = (column + span) % count;
        }
        let fixed = columnSpacing * (count - 1);
        let totalShares = 0;
        for (let c = 0; c < count; ++c) {
            fixed += auto[c];
            totalShares += shares[c];
        }
        const unit = totalShares > 0 ? Math.max(0, totalWidth - fixed) / totalShares : 0;
        const widths = [];
        const lefts = [];
        let x = 0;
        for (let c = 0; c < count; ++c) {
            const w = shares[c] > 0 ? shares[c] * unit : auto[c];
            lefts.push(x);
            widths.push(w);
            x += w + columnSpacing;
        }

        const cells = [];
        const rowHeights = [];
        let row = 0;
        column = 0;
        for (const item of visible) {
            const span = Math.min(spanOf(item), count);
            if (column + span > count) {
                column = 0;
                ++row;
            }
            const last = column + span - 1;
            cells.push({ item: item, row: row, x: lefts[column],
                         width: lefts[last] + widths[last] - lefts[column],
                         height: item.implicitHeight });
            rowHeights[row] = Math.max(rowHeights[row] || 0, item.implicitHeight);
            column += span;
            if (column >= count) {
                column = 0;
                ++row;
            }
        }
        const tops = [];
        let y = 0;
        for (let r = 0; r < rowHeights.length; ++r) {
            tops.push(y);
            y += rowHeights[r] + (r + 1 < rowHeights.length ? rowSpacing : 0);
        }
        for (const cell of cells) {
            const bottom = (cell.item.Layout.alignment & Qt.AlignBottom) !== 0;
            cell.y = tops[cell.row] + (bottom ? rowHeights[cell.row] - cell.height : 0);
        }
        return { height: y, cells: cells };
    }

    function place() {
        for (const cell of arrangement.cells) {
            cell.item.x = cell.x;
            cell.item.y = cell.y;
            cell.item.width = cell.width;
            cell.item.height = cell.height;
        }
    }

    // Placed after the binding has settled: a new width can change a cell's
    // height (wrapped text), which asks for a new arrangement.
    onArrangementChanged: Qt.callLater(place)
    Component.onCompleted: place()
}
