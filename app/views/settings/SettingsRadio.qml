// SettingsRadio: one radio button of a two-choice setting. Checked follows
// the view model's flag (bind `checked`); every change of the checked state
// raises `edited`, where the view writes the flag back: the user's choice,
// and also the unchecking by the button's group when its partner is chosen,
// so a flag that has no negation of its own (the notice's two options)
// never stays set behind an unchecked button. A change that comes from the
// binding writes the flag's own value back, which changes nothing.
// Its content is a semi-bold title over an optional hint.
//   title, hint             the texts ("" leaves the hint out)
//   edited(bool checked)    the checked state changed
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

RadioButton {
    id: root

    property string title
    property string hint
    signal edited(bool checked)

    spacing: Units.spacingM
    font.pixelSize: Units.fontSizeBody
    onCheckedChanged: root.edited(checked)
    // The content is no text of the button's own: the title names it.
    Accessible.name: root.title
    Accessible.description: root.hint

    contentItem: ColumnLayout {
        spacing: Units.spacingXxs

        Text {
            objectName: "radioTitle"
            text: root.title
            font.pixelSize: Units.fontSizeBody
            font.weight: Font.DemiBold
            color: Theme.TextPrimaryBrush
            wrapMode: Text.Wrap
            leftPadding: root.indicator.width + root.spacing
            Layout.fillWidth: true
        }
        Hint {
            objectName: "radioHint"
            visible: root.hint.length > 0
            text: root.hint
            leftPadding: root.indicator.width + root.spacing
            Layout.fillWidth: true
        }
    }
}
