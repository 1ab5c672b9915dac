// ColumnHeadings: the headings above a list with columns: one Hint per
// column, laid out with the same widths as the list's rows.
//   columns   [{ text: "...", width: 140 }, ...]; a width of 0 or less takes
//             the width that the fixed columns leave (one such column)
import QtQuick
import QtQuick.Layouts
import Quorvex

RowLayout {
    id: root

    property var columns: []

    spacing: 0
    Layout.fillWidth: true
    Layout.fillHeight: false

    Repeater {
        model: root.columns
        delegate: Hint {
            required property var modelData
            text: modelData.text
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            Layout.fillWidth: modelData.width <= 0
            Layout.preferredWidth: modelData.width > 0 ? modelData.width : 0
            Layout.minimumWidth: modelData.width > 0 ? modelData.width : 0
            Layout.maximumWidth: modelData.width > 0 ? modelData.width : Number.POSITIVE_INFINITY
        }
    }
}
