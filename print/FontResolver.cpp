#include "print/FontResolver.h"

#include "print/FontConfig.h"
#include "print/FontLookupCache.h"
#include "print/ShapingFont.h"

#include <map>
#include <optional>
#include <utility>

namespace quillet {
namespace {

const QString kGothicFamilies[] = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};
const QString kMinchoFamilies[] = {QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")};

// The design a missing family asks for, read from its name: Windows and Mac
// names ("ＭＳ 明朝", "MS PGothic", "ヒラギノ角ゴシック") say it in either script.
struct Design {
  bool mincho = false;
  bool proportional = false;
};

Design designOf(const QString& family) {
  // NFKC folds full-width letters ("ＭＳ Ｐゴシック" -> "MS Pゴシック").
  const QString key = family.normalized(QString::NormalizationForm_KC).toCaseFolded().remove(QLatin1Char(' '));
  Design design;
  design.mincho = key.contains(QStringLiteral("明朝")) || key.contains(QStringLiteral("mincho"));
  design.proportional = key.contains(QStringLiteral("pゴシック")) || key.contains(QStringLiteral("pgothic")) ||
                        key.contains(QStringLiteral("p明朝")) || key.contains(QStringLiteral("pmincho"));
  return design;
}

void appendUnique(QStringList& list, const QString& family) {
  if (!family.isEmpty() && !list.contains(family, Qt::CaseInsensitive)) list << family;
}

using ChainKey = std::pair<QString, bool>;
using ChainCache = std::map<ChainKey, std::unique_ptr<FontChain>>;

// Lives as long as the process, like the fonts the chains point at.
ChainCache& chains() {
  static ChainCache* instance = new ChainCache;
  return *instance;
}

}  // namespace

QString familyOfFontName(const QString& fontName) {
  QString family = fontName.trimmed();
  if (family.startsWith(QLatin1Char('@')) || family.startsWith(QChar(u'＠'))) family.remove(0, 1);
  return family.trimmed();
}

QStringList fallbackFamilies(const QString& fontName, const std::function<bool(const QString&)>& isInstalled,
                             const QStringList& japaneseFamilies) {
  const QString family = familyOfFontName(fontName);
  QStringList candidates;
  if (!family.isEmpty() && isInstalled(family)) {
    candidates << family;
  } else {
    const Design design = designOf(family);
    if (design.mincho) {
      if (design.proportional) candidates << QStringLiteral("IPAPMincho");
      for (const QString& f : kMinchoFamilies) candidates << f;
    } else if (design.proportional) {
      candidates << QStringLiteral("IPAPGothic");
    }
  }
  // Gothic is the default, and the first stop for characters the chosen
  // font lacks; after it, any font that covers Japanese.
  for (const QString& f : kGothicFamilies) candidates << f;
  candidates << japaneseFamilies;

  QStringList result;
  for (const QString& candidate : std::as_const(candidates))
    if (isInstalled(candidate)) appendUnique(result, candidate);
  return result;
}

QStringList fallbackFamilies(const QString& fontName) {
  return FontLookupCache::instance().fallbackFamilies(
      fontName, [&] { return fallbackFamilies(fontName, &isFamilyInstalled, installedJapaneseFamilies()); });
}

const FontChain& FontChain::forName(const QString& fontName, bool bold) {
  ChainCache& cache = chains();
  const ChainKey key{fontName, bold};
  auto it = cache.find(key);
  if (it == cache.end())
    it = cache.emplace(key, std::make_unique<FontChain>(fallbackFamilies(fontName), bold)).first;
  return *it->second;
}

FontChain::FontChain(QStringList families, bool bold)
    : families_(std::move(families)),
      bold_(bold),
      loaded_(size_t(families_.size()), nullptr),
      tried_(size_t(families_.size()), false) {}

const ShapingFont* FontChain::loaded(size_t index) const {
  // Every family is tried once; a family that fails to load stays null.
  if (!tried_[index]) {
    loaded_[index] = ShapingFont::load(families_[qsizetype(index)], bold_);
    tried_[index] = true;
  }
  return loaded_[index];
}

const ShapingFont* FontChain::primary() const {
  for (size_t i = 0; i < loaded_.size(); ++i)
    if (const ShapingFont* font = loaded(i)) return font;
  return nullptr;
}

const ShapingFont* FontChain::fontFor(char32_t c) const {
  std::optional<QStringList> holders;  // asked only when a font not yet loaded might have c
  for (size_t i = 0; i < loaded_.size(); ++i) {
    if (!tried_[i]) {
      if (!holders) holders = familiesHolding(c);
      if (!holders->contains(families_[qsizetype(i)], Qt::CaseInsensitive)) continue;
    }
    const ShapingFont* font = loaded(i);
    if (font && font->hasGlyph(c)) return font;
  }
  if (const ShapingFont* font = outsideTheChain(c, holders ? *holders : familiesHolding(c))) return font;
  return primary();
}

const ShapingFont* FontChain::outsideTheChain(char32_t c, const QStringList& holders) const {
  if (auto it = outside_.find(c); it != outside_.end()) return it->second;
  const ShapingFont* found = nullptr;
  for (const QString& family : holders) {
    if (families_.contains(family, Qt::CaseInsensitive)) continue;
    const ShapingFont* font = ShapingFont::load(family, bold_);
    if (font && font->hasGlyph(c)) {
      found = font;
      break;
    }
  }
  outside_.emplace(c, found);
  return found;
}

}  // namespace quillet
