// SettingsGrid: the field grid of the settings cards: a ShareGrid (columns
// in fixed proportions, 12 apart, rows 12 apart; hidden children take no
// cell).
//   SettingsGrid {
//       shares: [2, 1, 0]      // a share of 0: the column is as wide as its widest cell
//       Field { ... }
//       IconButton { Layout.alignment: Qt.AlignBottom }   // AlignBottom: level with the row's foot
//   }
pragma ComponentBehavior: Bound
import Quorvex

ShareGrid {
}
