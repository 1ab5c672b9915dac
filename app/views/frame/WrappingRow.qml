// WrappingRow: a row of items laid out as a RowLayout without spacing would
// (margins keep them apart; items with Layout.fillWidth share the free
// width; Layout.alignment Qt.AlignTop or Qt.AlignBottom, else centred),
// whose last `trailingCount` items (buttons, check boxes) move onto a line
// of their own under the others, aligned left, when the row is too narrow
// to leave the filling items `leadMinimum` beside them. So a heading or a
// field keeps its room, and no button is squeezed or pushed past the edge.
//   WrappingRow {
//       trailingCount: 2
//       leadMinimum: 220
//       ColumnLayout { Layout.fillWidth: true ... }      // fills
//       IconButton { Layout.leftMargin: 12 ... }         // trailing
//       IconButton { Layout.leftMargin: 8 ... }          // trailing
//   }
//   trailingCount   how many of the last items move (1)
//   leadMinimum     the least width the filling items keep on the first line
//   lineSpacing     between the first line and the moved items (8)
//   wrapped         (read-only) whether the trailing items are on a line of their own
// On their own line the trailing items drop the left margin of the first of
// them (the gap it kept from the items before it).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

Item {
    id: root

    property int trailingCount: 1
    property real leadMinimum: 0
    property real lineSpacing: Units.spacingM
    property bool wrapped: false

    Layout.fillWidth: true
    Layout.fillHeight: false

    property var followed: []
    property bool placing: false
    property bool placeAgain: false

    function shown() {
        const items = [];
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible)
                items.push(children[i]);
        }
        return items;
    }

    function naturalWidth(item) {
        const preferred = item.Layout.preferredWidth;
        return preferred >= 0 ? preferred : item.implicitWidth;
    }

    function outer(item) {
        return item.Layout.leftMargin + item.Layout.rightMargin;
    }

    function fixedWidth(items) {
        let total = 0;
        for (const item of items)
            total += outer(item) + (item.Layout.fillWidth ? 0 : naturalWidth(item));
        return total;
    }

    // Places one line of items from x = 0 across lineWidth, top at y;
    // returns the line's height.
    function placeLine(items, lineWidth, y, dropFirstMargin) {
        let free = lineWidth - fixedWidth(items) + (dropFirstMargin && items.length > 0 ? items[0].Layout.leftMargin : 0);
        let fills = 0;
        for (const item of items)
            fills += item.Layout.fillWidth ? 1 : 0;
        let x = 0;
        for (let i = 0; i < items.length; ++i) {
            const item = items[i];
            const w = item.Layout.fillWidth ? Math.max(0, free / fills) : naturalWidth(item);
            x += dropFirstMargin && i === 0 ? 0 : item.Layout.leftMargin;
            item.x = x;
            item.width = w;
            x += w + item.Layout.rightMargin;
        }
        let height = 0;
        for (const item of items) {
            item.height = item.implicitHeight;
            height = Math.max(height, item.height + item.Layout.topMargin + item.Layout.bottomMargin);
        }
        for (const item of items) {
            const align = item.Layout.alignment;
            item.y = (align & Qt.AlignTop) ? y + item.Layout.topMargin
                   : (align & Qt.AlignBottom) ? y + height - item.Layout.bottomMargin - item.height
                   : y + (height - item.height) / 2;
        }
        return height;
    }

    function place() {
        if (placing) {
            placeAgain = true;
            return;
        }
        placing = true;
        for (let pass = 0; pass < 8; ++pass) {
            placeAgain = false;
            const items = shown();
            const split = Math.max(0, items.length - Math.max(0, trailingCount));
            const lead = items.slice(0, split);
            const trail = items.slice(split);
            const trailWidth = fixedWidth(trail);
            wrapped = trail.length > 0 && lead.length > 0
                    && width < fixedWidth(lead) + leadMinimum + trailWidth;
            let height;
            if (wrapped) {
                const first = placeLine(lead, width, 0, false);
                height = first + lineSpacing + placeLine(trail, width, first + lineSpacing, true);
            } else {
                height = placeLine(items, width, 0, false);
            }
            implicitHeight = height;
            implicitWidth = fixedWidth(items) + (lead.length > 0 ? leadMinimum : 0);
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
    onTrailingCountChanged: place()
    onLeadMinimumChanged: place()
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
