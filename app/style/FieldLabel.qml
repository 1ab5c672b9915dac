// FieldLabel: the label above or beside an input field: 13, semi-bold,
// TextSecondaryBrush, with 4 free below it (bottomPadding, so it also holds
// outside layouts).
//   text   (as in Text)
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Text {
    font.pixelSize: Units.fontSizeBody
    font.weight: Font.DemiBold
    color: Theme.TextSecondaryBrush
    bottomPadding: Units.spacingXs
}
