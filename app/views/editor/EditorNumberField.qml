pragma ComponentBehavior: Bound
// EditorNumberField: a text box of the profile editor for a whole number.
// Only whole numbers reach the view model; anything else stays in the box
// until it is one.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

TextField {
    validator: IntValidator {}
    font.pixelSize: Units.fontSizeBody
    Layout.fillWidth: true
}
