#pragma once
// Which installed fonts print a text set in a given font name. Names like
// "@ＭＳゴシック" come from the program's default and from the font command;
// the "@" only says the text is vertical. When the family itself is not
// installed, a Japanese font of the same design (gothic or mincho) stands in,
// and every character a font lacks is taken from the next Japanese font.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quillet {

class ShapingFont;

// The Japanese font used when nothing better is known.
inline constexpr char kDefaultJapaneseFamily[] = "IPAGothic";

// The family part of a font name: without the vertical mark "@" (or "＠").
QString familyOfFontName(const QString& fontName);

// The families to try for a font name, best first, all installed.
// isInstalled answers for any family name (also localized ones);
// japaneseFamilies lists the installed families that cover Japanese.
QStringList fallbackFamilies(const QString& fontName,
                             const std::function<bool(const QString&)>& isInstalled,
                             const QStringList& japaneseFamilies);

// The same, for the fonts installed on this machine.
QStringList fallbackFamilies(const QString& fontName);

// The loaded fonts of a font name, in fallback order, as fontconfig finds
// them. Fonts are loaded only when a character needs them, and kept for the
// life of the process. For one thread only (the user-interface thread).
class FontChain {
 public:
  static const FontChain& forName(const QString& fontName, bool bold);

  // The first font of the chain that has a glyph for c; failing that, the
  // first other installed font that has one (Hebrew and Arabic from DejaVu);
  // the primary font when none has. A font is loaded only when fontconfig
  // says it has c (familiesHolding), so a character no font has loads
  // nothing. Null only when no font at all could be loaded.
  const ShapingFont* fontFor(char32_t c) const;
  const ShapingFont* primary() const;

  explicit FontChain(QStringList families, bool bold);

 private:
  const ShapingFont* loaded(size_t index) const;
  const ShapingFont* outsideTheChain(char32_t c, const QStringList& holders) const;

  QStringList families_;
  bool bold_;
  mutable std::vector<const ShapingFont*> loaded_;  // parallel to families_, filled lazily
  mutable std::vector<bool> tried_;                 // parallel to families_
  mutable std::map<char32_t, const ShapingFont*> outside_;  // characters only fonts outside the chain have
};

}  // namespace quillet
