// Panel: a card that frames a list or a group of controls (padding 20).
//   default content, padding, cornerRadius: as in Card
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Card {
    padding: Units.spacingXxl
}
