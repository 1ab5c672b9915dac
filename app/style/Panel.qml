// Panel: a card that frames a list or a group of controls (padding 20).
//   default content, padding, cornerRadius: as in Card
import QtQuick
import Quorvex.Style

Card {
    padding: Units.spacingXxl
}
