#include "app/style/ThemeCatalog.h"

#include <array>
#include <optional>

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
    QRgb PaneBackground;
    QRgb HoverBackground;
    QRgb SelectedBackground;
    QRgb PaneCardBackground;
    QRgb PaneMutedText;
    QRgb Accent;
    QRgb AccentDark;
    QRgb BackgroundStart;
    QRgb BackgroundMiddle;
    QRgb BackgroundEnd;
    QRgb Glow1;
    QRgb Glow2;
    QRgb Glow3;
    std::uint8_t GlowAlpha;
    std::optional<QRgb> DarkSurface; // none: the fixed surface colour
};

constexpr ThemeRow Rows[ThemeCatalog::ThemeCount] = {
    // Harbor: a navy pane over a cool sky-white page, cobalt accent.
    {"harbor", "Harbor Blue", false, 0x13294B, 0x1E3A63, 0x2A4E80, 0x1A3358, 0x9FB3CF, 0x2563EB, 0x1D4ED8, 0xF4F8FD,
     0xE8F0FB, 0xDCE7F8, 0x60A5FA, 0x818CF8, 0x67E8F9, 112, std::nullopt},
    // Meadow: a forest-green pane over mint, emerald accent, lime and aqua glows.
    {"meadow", "Meadow", false, 0x14352A, 0x1F4A3B, 0x2A604D, 0x1A4133, 0xA0C8B5, 0x047857, 0x065F46, 0xF3FAF6,
     0xE4F4EB, 0xD6EEE1, 0x34D399, 0xA3E635, 0x5EEAD4, 112, std::nullopt},
    // Sunset: an aubergine pane over peach, coral accent, orange and pink glows.
    {"sunset", "Sunset Coral", false, 0x3A1A33, 0x522646, 0x6B335C, 0x47203E, 0xD8AECB, 0xC73E1D, 0xA3321A, 0xFFF7F2,
     0xFDEBE1, 0xFADCCD, 0xFB923C, 0xF472B6, 0xFCD34D, 112, std::nullopt},
    // Lavender: a deep indigo pane over lilac, violet accent.
    {"lavender", "Lavender", false, 0x281B52, 0x37276B, 0x483588, 0x30215E, 0xB8ACE0, 0x7C3AED, 0x6D28D9, 0xF8F5FE,
     0xEFE9FD, 0xE5DCFA, 0xA78BFA, 0xF0ABFC, 0x93C5FD, 112, std::nullopt},
    // Desert: an espresso pane over warm sand, sandstone accent, golden glows.
    {"desert", "Desert Sand", false, 0x3B2B1D, 0x503C2A, 0x675038, 0x463425, 0xD3BE9F, 0xA26745, 0x805137, 0xFCF8F1,
     0xF6EEE0, 0xEFE3CD, 0xF59E0B, 0xFCD34D, 0xFDBA74, 112, std::nullopt},
    // Mist: a slate pane over soft grey, steel-blue accent, faint glows for a quiet page.
    {"mist", "Soft Mist", false, 0x3A4656, 0x475567, 0x56667A, 0x414E60, 0xB6C1CE, 0x52708D, 0x435B74, 0xF7F8FA,
     0xEFF2F5, 0xE7EBF0, 0xBFD3E6, 0xD5DCE6, 0xC7DDE0, 85, std::nullopt},
    // Rose: a wine pane over blush, rose accent.
    {"rose", "Rose Quartz", false, 0x4A1228, 0x631C38, 0x7E284B, 0x561731, 0xE6AEC2, 0xDB2777, 0xBE185D, 0xFFF6F9,
     0xFDE9F0, 0xFBDCE7, 0xF9A8D4, 0xFDA4AF, 0xC4B5FD, 112, std::nullopt},
    // Midnight: near-black navy throughout, deep sky-blue accent, blue and indigo glows.
    {"midnight", "Midnight", true, 0x0A1222, 0x14223A, 0x1D3150, 0x101B2F, 0x8394AE, 0x0672B8, 0x05609A, 0x0B1528,
     0x0F1E3A, 0x111A33, 0x1D4ED8, 0x0EA5E9, 0x6366F1, 128, 0x1E293B},
    // Nebula: plum-black with a fuchsia accent and violet-magenta glows.
    {"nebula", "Nebula", true, 0x160D21, 0x241634, 0x33204A, 0x1C1129, 0xA08BB8, 0xC026D3, 0xA21CAF, 0x140C1F, 0x1D1030,
     0x1A0E2A, 0xA21CAF, 0x7C3AED, 0xDB2777, 128, 0x2A1D3A},
    // Ember: charcoal-brown like a dying fire, dark amber accent, red-orange glows.
    {"ember", "Ember", true, 0x1C120D, 0x2C1D15, 0x3D291D, 0x241812, 0xB39580, 0xA46800, 0x805100, 0x17110E, 0x221814,
     0x2A1A12, 0xC2410C, 0xB45309, 0x9F1239, 128, 0x33241B},
};

// Text, card and message colours are shared by all light themes and by all dark themes.
// One card shadow: offsets, blur, spread and its colour with alpha (#AARRGGBB).
struct ShadowSpec final {
    double OffsetX;
    double OffsetY;
    double Blur;
    double Spread;
    QRgb Argb;
};
// Each card look layers three shadows.
using ShadowList = std::array<ShadowSpec, 3>;

struct FixedSet final {
    QRgb TextPrimary;
    QRgb TextMuted;
    QRgb TextSecondary;
    QRgb CardBorderEnd; // light themes only
    QRgb SuccessForeground; // dark themes only
    QRgb ErrorBackground;
    QRgb ErrorForeground;
    QRgb NoticeBackground;
    QRgb NoticeBorder;
    QRgb AttentionBorder;
    ShadowList CardShadow;
    ShadowList HoverShadow;
};

constexpr FixedSet LightSet {0x0F172A,
                             0x64748B,
                             0x334155,
                             0xE2E8F0,
                             0x000000,
                             0xFEECEC,
                             0xB42318,
                             0xFFF7E6,
                             0xF3C471,
                             0xF59E0B,
                             {{{0, 12, 32, -8, 0x2E1E293B}, {0, 3, 10, -2, 0x1A1E293B}, {0, 1, 2.75, -1, 0x0F1E293B}}},
                             {{{0, 20, 44, -10, 0x3D1E293B}, {0, 6, 16, -4, 0x241E293B}, {0, 1, 3.5, -1, 0x141E293B}}}};

constexpr FixedSet DarkSet {0xF1F5F9,
                            0x94A3B8,
                            0xCBD5E1,
                            0x000000,
                            0x6EE7B7,
                            0x3A1418,
                            0xFCA5A5,
                            0x2E2512,
                            0xA97B1E,
                            0xFBBF24,
                            {{{0, 14, 36, -10, 0x73000000}, {0, 4, 12, -2, 0x4D000000}, {0, 0, 0, 1.25, 0x14FFFFFF}}},
                            {{{0, 22, 48, -10, 0x8C000000}, {0, 6, 18, -4, 0x59000000}, {0, 0, 0, 1.75, 0x1FFFFFFF}}}};

QString Text(const char* value)
{
    return QString::fromLatin1(value);
}

ColorTheme* MakeTheme(const ThemeRow& row)
{
    auto* theme = new ColorTheme();
    theme->SetName(Text(row.Name));
    theme->SetDisplayName(Text(row.DisplayName));
    theme->SetIsDark(row.IsDark);
    theme->SetPaneBackground(QColor(row.PaneBackground));
    theme->SetHoverBackground(QColor(row.HoverBackground));
    theme->SetSelectedBackground(QColor(row.SelectedBackground));
    theme->SetPaneCardBackground(QColor(row.PaneCardBackground));
    theme->SetPaneMutedText(QColor(row.PaneMutedText));
    theme->SetAccent(QColor(row.Accent));
    theme->SetAccentDark(QColor(row.AccentDark));
    theme->SetBackgroundStart(QColor(row.BackgroundStart));
    theme->SetBackgroundMiddle(QColor(row.BackgroundMiddle));
    theme->SetBackgroundEnd(QColor(row.BackgroundEnd));
    theme->SetGlow1(QColor(row.Glow1));
    theme->SetGlow2(QColor(row.Glow2));
    theme->SetGlow3(QColor(row.Glow3));
    theme->SetGlowAlpha(row.GlowAlpha);
    if (row.DarkSurface) {
        theme->SetDarkSurface(QColor(*row.DarkSurface));
    }
    return theme;
}

QVariant Shadows(const ShadowList& specs)
{
    QList<BoxShadow> shadows;
    for (const ShadowSpec& spec : specs) {
        shadows.append(
            BoxShadow {spec.OffsetX, spec.OffsetY, spec.Blur, spec.Spread, QColor::fromRgba(spec.Argb), false});
    }
    return BoxShadow::ToVariantList(shadows);
}

std::uint8_t ScaledAlpha(std::uint8_t alpha, double factor)
{
    // Truncated toward zero, as the glow strengths are specified in whole steps.
    return static_cast<std::uint8_t>(static_cast<double>(alpha) * factor);
}

} // namespace

const QList<ColorTheme*>& ThemeCatalog::Themes()
{
    // Never deleted, the list no more than the themes: QML shows them until the
    // process ends, and a list destroyed with the other statics would leave
    // them unreachable before the leak check.
    static const QList<ColorTheme*>* const themes = [] {
        auto* list = new QList<ColorTheme*>();
        for (const ThemeRow& row : Rows) {
            list->append(MakeTheme(row));
        }
        return list;
    }();
    return *themes;
}

ColorTheme* ThemeCatalog::Get(BuiltInTheme which)
{
    return Themes().at(static_cast<int>(which));
}

ColorTheme* ThemeCatalog::FindTheme(const QString& name)
{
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

ColorTheme* ThemeCatalog::FindTheme(const std::string& name)
{
    return FindTheme(QString::fromStdString(name));
}

ColorTheme* ThemeCatalog::FindTheme(const std::optional<std::string>& name)
{
    return name ? FindTheme(*name) : Themes().front();
}

ColorTheme* ThemeCatalog::FindTheme(const char* name)
{
    return name != nullptr ? FindTheme(QString::fromUtf8(name)) : Themes().front();
}

void ThemeCatalog::ApplyTheme(const ColorTheme& theme)
{
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    Theme::Instance()->Apply(theme.IsDark() ? Theme::Variant::Dark : Theme::Variant::Light, BuildResources(theme));
}

void ThemeCatalog::ApplyTheme(const ColorTheme* theme)
{
    if (theme != nullptr) {
        ApplyTheme(*theme);
    }
}

QList<Theme::Entry> ThemeCatalog::BuildResources(const ColorTheme& theme)
{
    const QColor accent = ColorTheme::MakeBrush(theme.Accent(), 0xFF);
    const QColor accentDark = ColorTheme::MakeBrush(theme.AccentDark(), 0xFF);
    const QColor surface(ColorTheme::SurfaceColor);
    const FixedSet& fixed = theme.IsDark() ? DarkSet : LightSet;
    const auto brush = [](QRgb colour, std::optional<std::uint8_t> alpha = std::nullopt) {
        return QVariant::fromValue(ColorTheme::MakeBrush(QColor(colour), alpha));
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
    entries.append({QStringLiteral("SelectedBackgroundBrush"), ColorTheme::MakeBrush(theme.SelectedBackground())});
    entries.append({QStringLiteral("PaneCardBrush"), ColorTheme::MakeBrush(theme.PaneCardBackground())});
    entries.append({QStringLiteral("PaneMutedTextBrush"), ColorTheme::MakeBrush(theme.PaneMutedText())});
    entries.append({QStringLiteral("WindowBackgroundBrush"), ColorTheme::MakeBrush(theme.BackgroundStart())});
    entries.append({QStringLiteral("BackgroundGradientBrush"),
                    gradient(ColorTheme::MakeDiagonalGradient(theme.BackgroundStart(), theme.BackgroundMiddle(),
                                                              theme.BackgroundEnd()))});
    entries.append({QStringLiteral("Glow1Brush"), gradient(MakeGlowBrush(theme.Glow1(), theme.GlowAlpha()))});
    entries.append(
        {QStringLiteral("Glow2Brush"), gradient(MakeGlowBrush(theme.Glow2(), ScaledAlpha(theme.GlowAlpha(), 0.85)))});
    entries.append(
        {QStringLiteral("Glow3Brush"), gradient(MakeGlowBrush(theme.Glow3(), ScaledAlpha(theme.GlowAlpha(), 0.75)))});

    entries.append({QStringLiteral("TextPrimaryBrush"), brush(fixed.TextPrimary)});
    entries.append({QStringLiteral("TextMutedBrush"), brush(fixed.TextMuted)});
    entries.append({QStringLiteral("TextSecondaryBrush"), brush(fixed.TextSecondary)});
    if (theme.IsDark()) {
        entries.append({QStringLiteral("CardBackgroundBrush"),
                        gradient(MakeTwoStopGradient(ColorTheme::MakeBrush(theme.DarkSurface(), 0xB8),
                                                     ColorTheme::MakeBrush(theme.DarkSurface(), 0x70)))});
        entries.append({QStringLiteral("CardBorderBrush"),
                        gradient(MakeTwoStopGradient(ColorTheme::MakeBrush(surface, 0x40),
                                                     ColorTheme::MakeBrush(surface, 0x12)))});
    } else {
        entries.append({QStringLiteral("CardBackgroundBrush"),
                        gradient(MakeTwoStopGradient(ColorTheme::MakeBrush(surface, 0xC7),
                                                     ColorTheme::MakeBrush(surface, 0x6B)))});
        entries.append({QStringLiteral("CardBorderBrush"),
                        gradient(MakeTwoStopGradient(ColorTheme::MakeBrush(surface, 0xFF),
                                                     ColorTheme::MakeBrush(QColor(fixed.CardBorderEnd), 0x80)))});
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
    entries.append(
        {QStringLiteral("AttentionBorderBrush"), brush(fixed.AttentionBorder, theme.IsDark() ? 0x80 : 0xB3)});
    return entries;
}

ThemeGradient ThemeCatalog::MakeGlowBrush(const QColor& colour, std::uint8_t alpha)
{
    return ThemeGradient::Radial(
        QPointF(0.5, 0.5), 0.5, {{0.0, ColorTheme::MakeBrush(colour, alpha)}, {1.0, ColorTheme::MakeBrush(colour, 0)}});
}

ThemeGradient ThemeCatalog::MakeTwoStopGradient(const QColor& start, const QColor& end)
{
    return ThemeGradient::Linear(QPointF(0.0, 0.0), QPointF(1.0, 1.0), {{0.0, start}, {1.0, end}});
}

} // namespace Quorvex
