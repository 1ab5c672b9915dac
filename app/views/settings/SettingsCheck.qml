// SettingsCheck: a check box of the settings page (in the client's check-box
// look) with a fixed caption that wraps when the card is narrow. Checked
// follows the view model's flag (bind `checked`); a click raises `edited`
// with the new state, where the view writes the flag back.
//   text                 the caption
//   edited(bool checked) the user changed the box
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex

CheckBox {
    id: root

    signal edited(bool checked)

    spacing: Units.spacingM
    font.pixelSize: Units.fontSizeBody
    onToggled: root.edited(checked)
}
