// Section: a card that frames one group of settings (padding 20).
//   default content, padding, cornerRadius: as in Card
pragma ComponentBehavior: Bound
import QtQuick
import Quorvex.Style

Card {
    padding: Units.spacingXxl
}
