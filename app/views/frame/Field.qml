// Field: a labelled input: a FieldLabel (whose style keeps 4 free below it)
// over the control, without further spacing. The control is the field's
// child and usually sets Layout.fillWidth: true. A label longer than the
// field is wide wraps onto further lines.
//   label       the label's text
//   rightGap    free space right of the field when fields sit side by side
//               (12 for every field of a row but the last; 0)
//   minimumControlWidth   the narrowest a control is still usable at (100),
//               for controls that set no Layout.minimumWidth of their own
//   neededWidth (read-only) the width the field needs: its label on one
//               line and its widest control at its minimum
//   labelItem   the label (for tests)
// A screen reader names the field's controls by its label.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvex

ColumnLayout {
    id: root

    property string label
    property int rightGap: 0
    property real minimumControlWidth: 100
    readonly property real neededWidth: {
        let widest = caption.implicitWidth;
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child === caption || !child.visible)
                continue;
            widest = Math.max(widest, child.Layout.minimumWidth > 0 ? child.Layout.minimumWidth
                                                                    : minimumControlWidth);
        }
        return Math.ceil(widest);
    }
    readonly property alias labelItem: caption

    // The label names each control of the field (a text box, a choice, a
    // check box), also inside a column that holds it with its hint; hints
    // and other texts keep their own.
    function nameControls(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child === caption || child instanceof Text)
                continue;
            if (child instanceof ColumnLayout || child instanceof RowLayout || child instanceof GridLayout)
                nameControls(child);
            else
                child.Accessible.name = root.label;
        }
    }
    Component.onCompleted: nameControls(root)
    onLabelChanged: nameControls(root)

    spacing: 0
    Layout.fillWidth: true
    Layout.fillHeight: false
    Layout.rightMargin: rightGap

    FieldLabel {
        id: caption
        text: root.label
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
