// ColumnHeadings: the headings above a list with columns: one Hint per
// column, placed with the widths that the list's rows use too. Every
// column but the last keeps `columnGap` free at its right, so neighbouring
// values never run into each other. When the fixed columns leave the
// column without a width of its own less than `minimumFillWidth`, the fixed
// columns give up width, each at most down to its heading's own width.
//   columns   [{ text: "...", width: 140 }, ...]; a width of 0 or less takes
//             the width that the fixed columns leave (one such column)
//   columnGap          free space at the right of each column but the last (12)
//   minimumFillWidth   the least the free-width column keeps (80)
//   fittedWidths       (read-only) the widths used, one per column (0 for
//             the free-width column): give them to the rows' CellRow
// The headings are placed by this item rather than by a layout, so that
// widths which follow its own width never feed back into the layout that
// gives it that width.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

Item {
    id: root

    property var columns: []
    property real columnGap: Units.spacingL
    property real minimumFillWidth: 80
    readonly property var fittedWidths: fit(width, columns)

    implicitWidth: {
        let total = 0;
        for (const column of columns)
            total += column.width > 0 ? column.width : minimumFillWidth;
        return total;
    }
    implicitHeight: sizer.implicitHeight
    Layout.fillWidth: true
    Layout.fillHeight: false

    // The Hint's font, to measure the headings.
    FontMetrics {
        id: metrics
        font.pixelSize: Units.fontSizeBody
    }
    Hint {
        id: sizer
        visible: false
        text: "Ag"
    }

    function fit(available, list) {
        const widths = [];
        let fixed = 0;
        let fills = false;
        for (const column of list) {
            widths.push(column.width > 0 ? column.width : 0);
            fixed += column.width > 0 ? column.width : 0;
            fills = fills || !(column.width > 0);
        }
        const room = available - (fills ? minimumFillWidth : 0);
        if (fixed <= room || available <= 0)
            return widths;
        let shrinkable = 0;
        const least = [];
        for (let i = 0; i < list.length; ++i) {
            const gap = i + 1 < list.length ? columnGap : 0;
            least.push(Math.min(widths[i], Math.ceil(metrics.advanceWidth(list[i].text)) + gap));
            shrinkable += widths[i] - least[i];
        }
        const share = shrinkable > 0 ? Math.min(1, (fixed - room) / shrinkable) : 0;
        return widths.map((w, i) => w > 0 ? Math.floor(w - (w - least[i]) * share) : 0);
    }

    // Where column index starts, and how wide it is.
    function leftOf(widths, index) {
        let x = 0;
        for (let i = 0; i < index; ++i)
            x += widths[i] > 0 ? widths[i] : widthOf(widths, i);
        return x;
    }
    function widthOf(widths, index) {
        if (widths[index] > 0)
            return widths[index];
        let fixed = 0;
        for (const w of widths)
            fixed += w > 0 ? w : 0;
        return Math.max(0, width - fixed);
    }

    Repeater {
        model: root.columns
        delegate: Hint {
            required property var modelData
            required property int index
            text: modelData.text
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            rightPadding: index + 1 < root.columns.length ? root.columnGap : 0
            x: root.leftOf(root.fittedWidths, index)
            width: root.widthOf(root.fittedWidths, index)
        }
    }
}
