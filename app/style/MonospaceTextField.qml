// MonospaceTextField: a text field for machine text, in the monospaced font.
//   wholeText, placeholderText, onTextEdited, ... (as in TextField)
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Quorvex.Style

TextField {
    font.family: AppStyle.MonospaceFamily
    font.pixelSize: Units.fontSizeBody
}
