#include "print/FontConfig.h"

#include "print/FontLookupCache.h"
#include "print/JapaneseFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>

namespace quillet {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

const FcChar8* utf8(const QByteArray& bytes) { return reinterpret_cast<const FcChar8*>(bytes.constData()); }

// Whether one of the pattern's family names is this family.
bool hasFamilyName(FcPattern* pattern, const QString& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (QString::fromUtf8(reinterpret_cast<const char*>(name)).compare(family, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// fontconfig's flag for a font whose character map holds symbols, not the
// characters it names.
constexpr char kSymbolObject[] = "symbol";

std::int64_t loadStartNs = 0;

// Every call into fontconfig goes through here first, so the process knows
// whether (and since when) fontconfig's configuration is loaded.
void loadFontconfig() {
  if (loadStartNs != 0) return;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  loadStartNs = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  FcInit();
}

void appendAll(std::vector<QByteArray>& out, FcStrList* list) {
  if (!list) return;
  while (FcChar8* path = FcStrListNext(list)) out.emplace_back(reinterpret_cast<const char*>(path));
  FcStrListDone(list);
}

QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash > 0 ? path.left(slash) : QByteArray("/");
}

std::optional<FontFile> lookUpFontFile(const QString& family, bool bold);
QStringList lookUpFamiliesHolding(char32_t c);

FontSet listScalable(FcPattern* pattern, const char* object) {
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  const ObjectSet objects(FcObjectSetBuild(object, nullptr));
  return FontSet(FcFontList(nullptr, pattern, objects.get()));
}

}  // namespace

bool isFamilyInstalled(const QString& family) {
  loadFontconfig();
  static std::map<QString, bool> known;
  const QString key = family.toCaseFolded();
  if (auto it = known.find(key); it != known.end()) return it->second;
  bool installed = false;
  if (!family.trimmed().isEmpty()) {
    const QByteArray name = family.toUtf8();
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, utf8(name));
    const FontSet fonts = listScalable(pattern.get(), FC_FAMILY);
    // Listing compares names loosely (blanks ignored); the name must be one
    // of the family's own.
    for (int i = 0; fonts && i < fonts->nfont && !installed; ++i)
      installed = hasFamilyName(fonts->fonts[i], family);
  }
  known.emplace(key, installed);
  return installed;
}

QStringList installedJapaneseFamilies() {
  static const QStringList families = [] {
    loadFontconfig();
    QStringList found;
    const Pattern pattern(FcPatternCreate());
    // Listing with a character set finds the fonts that have every one of them.
    FcCharSet* needed = FcCharSetCreate();
    for (const char32_t c : japaneseTextCharacters()) FcCharSetAddChar(needed, FcChar32(c));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, needed);
    FcCharSetDestroy(needed);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    const ObjectSet objects(FcObjectSetBuild(FC_FAMILY, kSymbolObject, nullptr));
    const FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
      FcChar8* name = nullptr;
      FcBool symbol = FcFalse;
      if (FcPatternGetBool(fonts->fonts[i], kSymbolObject, 0, &symbol) == FcResultMatch && symbol) continue;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
      const QString family = QString::fromUtf8(reinterpret_cast<const char*>(name));
      if (!isStrokeOrderFamily(family)) found << family;
    }
    found.sort(Qt::CaseInsensitive);
    found.removeDuplicates();
    return found;
  }();
  return families;
}

QStringList familiesHolding(char32_t c) {
  return FontLookupCache::instance().familiesHolding(c, [c] { return lookUpFamiliesHolding(c); });
}

std::optional<FontFile> fontFileOf(const QString& family, bool bold) {
  return FontLookupCache::instance().fontFile(family, bold, [&] { return lookUpFontFile(family, bold); });
}

std::vector<QByteArray> fontconfigDependencies() {
  loadFontconfig();
  std::vector<QByteArray> paths;
  appendAll(paths, FcConfigGetConfigFiles(nullptr));
  // A file added beside a configuration file (conf.d) changes its folder.
  const size_t configFiles = paths.size();
  for (size_t i = 0; i < configFiles; ++i) paths.push_back(folderOf(paths[i]));
  appendAll(paths, FcConfigGetConfigDirs(nullptr));
  appendAll(paths, FcConfigGetFontDirs(nullptr));
  appendAll(paths, FcConfigGetCacheDirs(nullptr));
  // The user's own configuration, read when it exists: its appearing counts.
  const char* home = std::getenv("HOME");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const QByteArray userConfig = configHome && configHome[0] == '/' ? QByteArray(configHome)
                                : home                               ? QByteArray(home) + "/.config"
                                                                     : QByteArray();
  if (!userConfig.isEmpty()) {
    paths.push_back(userConfig + "/fontconfig");
    paths.push_back(userConfig + "/fontconfig/conf.d");
  }
  if (home) {
    paths.push_back(QByteArray(home) + "/.fonts.conf");
    paths.push_back(QByteArray(home) + "/.fonts.conf.d");
  }
  return paths;
}

bool fontconfigLoaded() { return loadStartNs != 0; }

std::int64_t fontconfigLoadStartNs() { return loadStartNs; }

namespace {

QStringList lookUpFamiliesHolding(char32_t c) {
  loadFontconfig();
  const Pattern pattern(FcPatternCreate());
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, FcChar32(c));
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Every font, best first: the character set weighs before the family, so
  // the fonts that have c come first in fontconfig's own order.
  const FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  QStringList families;
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcCharSet* charset = nullptr;
    FcBool scalable = FcFalse;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !FcCharSetHasChar(charset, FcChar32(c)))
      continue;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch ||
        isStrokeOrderFamily(QString::fromUtf8(reinterpret_cast<const char*>(name))))
      continue;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
      const QString family = QString::fromUtf8(reinterpret_cast<const char*>(name));
      if (!families.contains(family, Qt::CaseInsensitive)) families << family;
    }
  }
  return families;
}

std::optional<FontFile> lookUpFontFile(const QString& family, bool bold) {
  if (!isFamilyInstalled(family)) return std::nullopt;
  const QByteArray name = family.toUtf8();
  const Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, utf8(name));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match || !hasFamilyName(match.get(), family)) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile found;
  found.path = QByteArray(reinterpret_cast<const char*>(file));
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &found.weight);
  return found;
}

}  // namespace

}  // namespace quillet
