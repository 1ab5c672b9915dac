#include "app/style/ThemeCatalog.h"

#include <string_view>

#include <QtCore/QCoreApplication>

#include "app/style/BoxShadow.h"

namespace Quorvex {
namespace {

// One row per theme: key, label, dark flag, the thirteen shell colours, glow
// strength and (dark themes only) the card surface. Accent buttons carry white
// captions in every state, so each accent and its darker shade are dark enough
// for white text to read at a contrast of at least 4.5:1.
struct ThemeRow final {
  const char* Name;
  const char* DisplayName;
  bool IsDark;
  const char* PaneBackground;
  const char* HoverBackground;
  const char* SelectedBackground;
  const char* PaneCardBackground;
  const char* PaneMutedText;
  const char* Accent;
  const char* AccentDark;
  const char* BackgroundStart;
  const char* BackgroundMiddle;
  const char* BackgroundEnd;
  const char* Glow1;
  const char* Glow2;
  const char* Glow3;
  std::uint8_t GlowAlpha;
  const char* DarkSurface;  // null: the fixed surface colour
};

constexpr ThemeRow Rows[ThemeCatalog::ThemeCount] = {
    // Harbor: a navy pane over a cool sky-white page, cobalt accent.
    {"harbor", "Harbor Blue", false, "#13294B", "#1E3A63", "#2A4E80", "#1A3358", "#9FB3CF",
     "#2563EB", "#1D4ED8", "#F4F8FD", "#E8F0FB", "#DCE7F8", "#60A5FA", "#818CF8", "#67E8F9", 112,
     nullptr},
    // Meadow: a forest-green pane over mint, emerald accent, lime and aqua glows.
    {"meadow", "Meadow", false, "#14352A", "#1F4A3B", "#2A604D", "#1A4133", "#A0C8B5", "#047857",
     "#065F46", "#F3FAF6", "#E4F4EB", "#D6EEE1", "#34D399", "#A3E635", "#5EEAD4", 112, nullptr},
    // Sunset: an aubergine pane over peach, coral accent, orange and pink glows.
    {"sunset", "Sunset Coral", false, "#3A1A33", "#522646", "#6B335C", "#47203E", "#D8AECB",
     "#C73E1D", "#A3321A", "#FFF7F2", "#FDEBE1", "#FADCCD", "#FB923C", "#F472B6", "#FCD34D", 112,
     nullptr},
    // Lavender: a deep indigo pane over lilac, violet accent.
    {"lavender", "Lavender", false, "#281B52", "#37276B", "#483588", "#30215E", "#B8ACE0",
     "#7C3AED", "#6D28D9", "#F8F5FE", "#EFE9FD", "#E5DCFA", "#A78BFA", "#F0ABFC", "#93C5FD", 112,
     nullptr},
    // Desert: an espresso pane over warm sand, sandstone accent, golden glows.
    {"desert", "Desert Sand", false, "#3B2B1D", "#503C2A", "#675038", "#463425", "#D3BE9F",
     "#A26745", "#805137", "#FCF8F1", "#F6EEE0", "#EFE3CD", "#F59E0B", "#FCD34D", "#FDBA74", 112,
     nullptr},
    // Mist: a slate pane over soft grey, steel-blue accent, faint glows for a quiet page.
    {"mist", "Soft Mist", false, "#3A4656", "#475567", "#56667A", "#414E60", "#B6C1CE", "#52708D",
     "#435B74", "#F7F8FA", "#EFF2F5", "#E7EBF0", "#BFD3E6", "#D5DCE6", "#C7DDE0", 85, nullptr},
    // Rose: a wine pane over blush, rose accent.
    {"rose", "Rose Quartz", false, "#4A1228", "#631C38", "#7E284B", "#561731", "#E6AEC2",
     "#DB2777", "#BE185D", "#FFF6F9", "#FDE9F0", "#FBDCE7", "#F9A8D4", "#FDA4AF", "#C4B5FD", 112,
     nullptr},
    // Midnight: near-black navy throughout, deep sky-blue accent, blue and indigo glows.
    {"midnight", "Midnight", true, "#0A1222", "#14223A", "#1D3150", "#101B2F", "#8394AE",
     "#0672B8", "#05609A", "#0B1528", "#0F1E3A", "#111A33", "#1D4ED8", "#0EA5E9", "#6366F1", 128,
     "#1E293B"},
    // Nebula: plum-black with a fuchsia accent and violet-magenta glows.
    {"nebula", "Nebula", true, "#160D21", "#241634", "#33204A", "#1C1129", "#A08BB8", "#C026D3",
     "#A21CAF", "#140C1F", "#1D1030", "#1A0E2A", "#A21CAF", "#7C3AED", "#DB2777", 128, "#2A1D3A"},
    // Ember: charcoal-brown like a dying fire, dark amber accent, red-orange glows.
    {"ember", "Ember", true, "#1C120D", "#2C1D15", "#3D291D", "#241812", "#B39580", "#A46800",
     "#805100", "#17110E", "#221814", "#2A1A12", "#C2410C", "#B45309", "#9F1239", 128, "#33241B"},
};

// Text, card and message colours are shared by all light themes and by all dark themes.
struct FixedSet final {
  const char* TextPrimary;
  const char* TextMuted;
  const char* TextSecondary;
  const char* CardBorderEnd;     // light themes only
  const char* SuccessForeground; // dark themes only
  const char* ErrorBackground;
  const char* ErrorForeground;
  const char* NoticeBackground;
  const char* NoticeBorder;
  const char* AttentionBorder;
  const char* CardShadow;
  const char* HoverShadow;
};

constexpr FixedSet LightSet{
    "#0F172A", "#64748B", "#334155", "#E2E8F0", nullptr, "#FEECEC", "#B42318", "#FFF7E6", "#F3C471",
    "#F59E0B",
    "0 12 32 -8 #2E1E293B, 0 3 10 -2 #1A1E293B, 0 1 2.75 -1 #0F1E293B",
    "0 20 44 -10 #3D1E293B, 0 6 16 -4 #241E293B, 0 1 3.5 -1 #141E293B"};

constexpr FixedSet DarkSet{
    "#F1F5F9", "#94A3B8", "#CBD5E1", nullptr, "#6EE7B7", "#3A1418", "#FCA5A5", "#2E2512", "#A97B1E",
    "#FBBF24",
    "0 14 36 -10 #73000000, 0 4 12 -2 #4D000000, 0 0 0 1.25 #14FFFFFF",
    "0 22 48 -10 #8C000000, 0 6 18 -4 #59000000, 0 0 0 1.75 #1FFFFFFF"};

static_assert(std::string_view(LightSet.CardShadow).size() == 64);
static_assert(std::string_view(LightSet.HoverShadow).size() == 64);
static_assert(std::string_view(DarkSet.CardShadow).size() == 64);
static_assert(std::string_view(DarkSet.HoverShadow).size() == 64);

QString Text(const char* value) { return QString::fromLatin1(value); }

ColorTheme* MakeTheme(const ThemeRow& row) {
  auto* theme = new ColorTheme();
  theme->SetName(Text(row.Name));
  theme->SetDisplayName(Text(row.DisplayName));
  theme->SetIsDark(row.IsDark);
  theme->SetPaneBackground(Text(row.PaneBackground));
  theme->SetHoverBackground(Text(row.HoverBackground));
  theme->SetSelectedBackground(Text(row.SelectedBackground));
  theme->SetPaneCardBackground(Text(row.PaneCardBackground));
  theme->SetPaneMutedText(Text(row.PaneMutedText));
  theme->SetAccent(Text(row.Accent));
  theme->SetAccentDark(Text(row.AccentDark));
  theme->SetBackgroundStart(Text(row.BackgroundStart));
  theme->SetBackgroundMiddle(Text(row.BackgroundMiddle));
  theme->SetBackgroundEnd(Text(row.BackgroundEnd));
  theme->SetGlow1(Text(row.Glow1));
  theme->SetGlow2(Text(row.Glow2));
  theme->SetGlow3(Text(row.Glow3));
  theme->SetGlowAlpha(row.GlowAlpha);
  if (row.DarkSurface != nullptr) {
    theme->SetDarkSurface(Text(row.DarkSurface));
  }
  return theme;
}

QVariant Shadows(const char* text) {
  return BoxShadow::ToVariantList(BoxShadow::ParseList(Text(text)));
}

std::uint8_t ScaledAlpha(std::uint8_t alpha, double factor) {
  // Truncated toward zero, as the glow strengths are specified in whole steps.
  return static_cast<std::uint8_t>(static_cast<double>(alpha) * factor);
}

}  // namespace

const QList<ColorTheme*>& ThemeCatalog::Themes() {
  // Never deleted: the themes are shown by QML until the process ends.
  static const QList<ColorTheme*> themes = [] {
    QList<ColorTheme*> list;
    for (const ThemeRow& row : Rows) {
      list.append(MakeTheme(row));
    }
    return list;
  }();
  return themes;
}

ColorTheme* ThemeCatalog::Get(BuiltInTheme which) { return Themes().at(static_cast<int>(which)); }

ColorTheme* ThemeCatalog::FindTheme(const QString& name) {
  const QList<ColorTheme*>& themes = Themes();
  if (!name.isEmpty()) {
    for (ColorTheme* theme : themes) {
      if (theme->Name() == name) {
        return theme;
      }
    }
  }
  return themes.front();
}

ColorTheme* ThemeCatalog::FindTheme(const std::string& name) {
  return FindTheme(QString::fromStdString(name));
}

ColorTheme* ThemeCatalog::FindTheme(const std::optional<std::string>& name) {
  return name ? FindTheme(*name) : Themes().front();
}

ColorTheme* ThemeCatalog::FindTheme(const char* name) {
  return name != nullptr ? FindTheme(QString::fromUtf8(name)) : Themes().front();
}

void ThemeCatalog::ApplyTheme(const ColorTheme& theme) {
  if (QCoreApplication::instance() == nullptr) {
    return;
  }
  Theme::Instance()->Apply(theme.IsDark() ? Theme::Variant::Dark
                                                   : Theme::Variant::Light,
                                    BuildResources(theme));
}

void ThemeCatalog::ApplyTheme(const ColorTheme* theme) {
  if (theme != nullptr) {
    ApplyTheme(*theme);
  }
}

QList<Theme::Entry> ThemeCatalog::BuildResources(const ColorTheme& theme) {
  const QColor accent = ColorTheme::ParseColor(theme.Accent());
  const QColor accentDark = ColorTheme::ParseColor(theme.AccentDark());
  const QString surface = Text(ColorTheme::SurfaceColor);
  const FixedSet& fixed = theme.IsDark() ? DarkSet : LightSet;
  const auto brush = [](const char* colour, std::optional<std::uint8_t> alpha = std::nullopt) {
    return QVariant::fromValue(ColorTheme::MakeBrush(Text(colour), alpha));
  };
  const auto gradient = [](const ThemeGradient& value) { return QVariant::fromValue(value); };

  QList<Theme::Entry> entries;
  entries.reserve(33);
  // Accent shades under the keys the controls style reads.
  entries.append({QStringLiteral("SystemAccentColor"), accent});
  entries.append({QStringLiteral("SystemAccentColorDark1"), accentDark});
  entries.append({QStringLiteral("SystemAccentColorDark2"), accentDark});
  entries.append({QStringLiteral("SystemAccentColorDark3"), accentDark});
  entries.append({QStringLiteral("SystemAccentColorLight1"), accent});
  entries.append({QStringLiteral("SystemAccentColorLight2"), accent});
  entries.append({QStringLiteral("SystemAccentColorLight3"), accent});

  entries.append({QStringLiteral("AccentBrush"), ColorTheme::MakeBrush(theme.Accent())});
  entries.append({QStringLiteral("AccentDarkBrush"), ColorTheme::MakeBrush(theme.AccentDark())});
  entries.append({QStringLiteral("PaneBackgroundBrush"), ColorTheme::MakeBrush(theme.PaneBackground())});
  entries.append({QStringLiteral("HoverBackgroundBrush"), ColorTheme::MakeBrush(theme.HoverBackground())});
  entries.append(
      {QStringLiteral("SelectedBackgroundBrush"), ColorTheme::MakeBrush(theme.SelectedBackground())});
  entries.append({QStringLiteral("PaneCardBrush"), ColorTheme::MakeBrush(theme.PaneCardBackground())});
  entries.append({QStringLiteral("PaneMutedTextBrush"), ColorTheme::MakeBrush(theme.PaneMutedText())});
  entries.append({QStringLiteral("WindowBackgroundBrush"), ColorTheme::MakeBrush(theme.BackgroundStart())});
  entries.append({QStringLiteral("BackgroundGradientBrush"),
                  gradient(ColorTheme::MakeDiagonalGradient(theme.BackgroundStart(), theme.BackgroundMiddle(),
                                                            theme.BackgroundEnd()))});
  entries.append({QStringLiteral("Glow1Brush"), gradient(MakeGlowBrush(theme.Glow1(), theme.GlowAlpha()))});
  entries.append({QStringLiteral("Glow2Brush"),
                  gradient(MakeGlowBrush(theme.Glow2(), ScaledAlpha(theme.GlowAlpha(), 0.85)))});
  entries.append({QStringLiteral("Glow3Brush"),
                  gradient(MakeGlowBrush(theme.Glow3(), ScaledAlpha(theme.GlowAlpha(), 0.75)))});

  entries.append({QStringLiteral("TextPrimaryBrush"), brush(fixed.TextPrimary)});
  entries.append({QStringLiteral("TextMutedBrush"), brush(fixed.TextMuted)});
  entries.append({QStringLiteral("TextSecondaryBrush"), brush(fixed.TextSecondary)});
  if (theme.IsDark()) {
    entries.append({QStringLiteral("CardBackgroundBrush"),
                    gradient(MakeTwoStopGradient(ColorTheme::ParseColor(theme.DarkSurface(), 0xB8),
                                                 ColorTheme::ParseColor(theme.DarkSurface(), 0x70)))});
    entries.append({QStringLiteral("CardBorderBrush"),
                    gradient(MakeTwoStopGradient(ColorTheme::ParseColor(surface, 0x40),
                                                 ColorTheme::ParseColor(surface, 0x12)))});
  } else {
    entries.append({QStringLiteral("CardBackgroundBrush"),
                    gradient(MakeTwoStopGradient(ColorTheme::ParseColor(surface, 0xC7),
                                                 ColorTheme::ParseColor(surface, 0x6B)))});
    entries.append({QStringLiteral("CardBorderBrush"),
                    gradient(MakeTwoStopGradient(ColorTheme::ParseColor(surface, 0xFF),
                                                 ColorTheme::ParseColor(Text(fixed.CardBorderEnd), 0x80)))});
  }
  entries.append({QStringLiteral("CardShadow"), Shadows(fixed.CardShadow)});
  entries.append({QStringLiteral("CardHoverShadow"), Shadows(fixed.HoverShadow)});
  entries.append({QStringLiteral("SuccessBackgroundBrush"),
                  ColorTheme::MakeBrush(theme.Accent(), theme.IsDark() ? 0x30 : 0x1A)});
  entries.append({QStringLiteral("SuccessForegroundBrush"),
                  theme.IsDark() ? brush(fixed.SuccessForeground)
                                 : QVariant::fromValue(ColorTheme::MakeBrush(theme.AccentDark(), 0xFF))});
  entries.append({QStringLiteral("ErrorBackgroundBrush"), brush(fixed.ErrorBackground)});
  entries.append({QStringLiteral("ErrorForegroundBrush"), brush(fixed.ErrorForeground)});
  entries.append({QStringLiteral("NoticeBackgroundBrush"), brush(fixed.NoticeBackground)});
  entries.append({QStringLiteral("NoticeBorderBrush"), brush(fixed.NoticeBorder)});
  entries.append({QStringLiteral("AttentionBorderBrush"),
                  brush(fixed.AttentionBorder, theme.IsDark() ? 0x80 : 0xB3)});
  return entries;
}

ThemeGradient ThemeCatalog::MakeGlowBrush(const QString& colour, std::uint8_t alpha) {
  return ThemeGradient::Radial(QPointF(0.5, 0.5), 0.5,
                               {{0.0, ColorTheme::ParseColor(colour, alpha)},
                                {1.0, ColorTheme::ParseColor(colour, 0)}});
}

ThemeGradient ThemeCatalog::MakeTwoStopGradient(const QColor& start, const QColor& end) {
  return ThemeGradient::Linear(QPointF(0.0, 0.0), QPointF(1.0, 1.0), {{0.0, start}, {1.0, end}});
}

}  // namespace Quorvex
