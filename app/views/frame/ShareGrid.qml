// ShareGrid: cells in columns that share the grid's width in fixed
// proportions (2*, *, 2* ...) with fixed gaps between them; each row is as
// high as its highest cell. Children fill the cells row by row, left to
// right, each as wide as its column (or its span of columns, gaps
// included) less its Layout margins, and as high as its content; hidden
// children take no cell, and the columns keep their widths without them.
//   ShareGrid {
//       shares: [2, 1, 0]      // a share of 0: the column is as wide as its widest cell
//       Field { ... }
//       Field { Layout.columnSpan: 2 ... }
//       IconButton { Layout.alignment: Qt.AlignBottom }   // AlignBottom: level with the row's foot
//   }
//   shares                     one share per column ([1])
//   columnSpacing, rowSpacing  the gaps (12)
//   Layout.leftMargin ... Layout.bottomMargin of a child: free space kept
//                              inside its cell
//   cellMargins                false: the children's margins are left out,
//                              the spacings alone keep the cells apart (true)
// The cells are placed by the grid itself rather than by a layout: widths
// that follow the grid's own width make a layout of the Qt Quick Layouts
// module stop updating, and its grid loses track of cells whose children
// are shown or hidden later.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

Item {
    id: root

    property var shares: [1]
    property real columnSpacing: Units.spacingL
    property real rowSpacing: Units.spacingL
    property bool cellMargins: true

    Layout.fillWidth: true

    // Children whose changes are already followed.
    property var followed: []
    property bool placing: false
    property bool placeAgain: false

    function spanOf(item) {
        const span = item.Layout.columnSpan;
        return span > 0 ? span : 1;
    }

    function leftOf(item) {
        return cellMargins ? item.Layout.leftMargin : 0;
    }
    function rightOf(item) {
        return cellMargins ? item.Layout.rightMargin : 0;
    }

    function arrange(totalWidth, items) {
        const count = Math.max(1, shares.length);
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
            if (span === 1 && !(shares[column] > 0))
                auto[column] = Math.max(auto[column], item.implicitWidth + leftOf(item) + rightOf(item));
            column = (column + span) % count;
        }
        let fixed = columnSpacing * (count - 1);
        let totalShares = 0;
        for (let c = 0; c < count; ++c) {
            fixed += auto[c];
            totalShares += shares[c] > 0 ? shares[c] : 0;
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
            cells.push({ item: item, row: row, x: lefts[column] + leftOf(item),
                         width: Math.max(0, lefts[last] + widths[last] - lefts[column]
                                            - leftOf(item) - rightOf(item)),
                         top: cellMargins ? item.Layout.topMargin : 0,
                         bottom: cellMargins ? item.Layout.bottomMargin : 0 });
            column += span;
            if (column >= count) {
                column = 0;
                ++row;
            }
        }
        return { cells: cells };
    }

    // Places every cell at once, so no frame shows them unplaced. A new width
    // can change a cell's height (wrapped text), which asks for another pass;
    // that pass runs right after this one.
    function place() {
        if (placing) {
            placeAgain = true;
            return;
        }
        placing = true;
        for (let pass = 0; pass < 8; ++pass) {
            placeAgain = false;
            const cells = arrange(width, children).cells;
            for (const cell of cells)
                cell.item.width = cell.width;
            // Heights after the widths: wrapped texts know their lines now.
            const rowHeights = [];
            for (const cell of cells) {
                cell.height = cell.item.implicitHeight;
                rowHeights[cell.row] = Math.max(rowHeights[cell.row] || 0, cell.height + cell.top + cell.bottom);
            }
            const tops = [];
            let y = 0;
            for (let r = 0; r < rowHeights.length; ++r) {
                tops.push(y);
                y += (rowHeights[r] || 0) + (r + 1 < rowHeights.length ? rowSpacing : 0);
            }
            for (const cell of cells) {
                const bottom = (cell.item.Layout.alignment & Qt.AlignBottom) !== 0;
                cell.item.x = cell.x;
                cell.item.y = bottom ? tops[cell.row] + rowHeights[cell.row] - cell.bottom - cell.height
                                     : tops[cell.row] + cell.top;
                cell.item.height = cell.height;
            }
            implicitHeight = y;
            if (!placeAgain)
                break;
        }
        placing = false;
    }

    function follow() {
        const known = followed;
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (known.indexOf(child) >= 0)
                continue;
            known.push(child);
            child.visibleChanged.connect(place);
            child.implicitWidthChanged.connect(place);
            child.implicitHeightChanged.connect(place);
        }
        followed = known;
        place();
    }

    onWidthChanged: place()
    onSharesChanged: place()
    onColumnSpacingChanged: place()
    onRowSpacingChanged: place()
    onCellMarginsChanged: place()
    onChildrenChanged: follow()
    Component.onCompleted: follow()
    // Children may still change while the grid goes.
    Component.onDestruction: {
        for (const child of followed) {
            if (!child)
                continue;
            child.visibleChanged.disconnect(place);
            child.implicitWidthChanged.disconnect(place);
            child.implicitHeightChanged.disconnect(place);
        }
        followed = [];
    }
}
