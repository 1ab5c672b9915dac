// MonospaceText: machine text (keys, patterns, queue names) in the client's
// monospaced font; colour TextPrimaryBrush unless set.
//   text, color, font.* (as in Text; font.family stays the monospaced one)
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Text {
    font.family: AppStyle.MonospaceFamily
    font.pixelSize: Units.fontSizeBody
    color: Theme.TextPrimaryBrush
}
