pragma ComponentBehavior: Bound
// EditorChoiceBox: a choice among a fixed set in the profile editor, never
// narrower than its longest choice.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvex

ComboBox {
    font.pixelSize: Units.fontSizeBody
    implicitContentWidthPolicy: ComboBox.WidestText
    Layout.minimumWidth: implicitWidth
    Layout.fillWidth: true
}
