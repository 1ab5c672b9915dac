// Field: a labelled input: a FieldLabel (whose style keeps 4 free below it)
// over the control, without further spacing. The control is the field's
// child and usually sets Layout.fillWidth: true.
//   label      the label's text
//   rightGap   free space right of the field when fields sit side by side
//              (12 for every field of a row but the last; 0)
//   labelItem  the label (for tests)
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    property string label
    property int rightGap: 0
    readonly property alias labelItem: caption

    spacing: 0
    Layout.fillWidth: true
    Layout.fillHeight: false
    Layout.rightMargin: rightGap

    FieldLabel {
        id: caption
        text: root.label
        Layout.fillWidth: true
    }
}
