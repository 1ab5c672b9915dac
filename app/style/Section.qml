// Section: a card that frames one group of settings (padding 20).
//   default content, padding, cornerRadius: as in Card
import QtQuick
import Quorvex.Style

Card {
    padding: Units.spacingXxl
}
