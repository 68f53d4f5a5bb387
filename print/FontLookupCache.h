#pragma once
// What fontconfig answered about the installed fonts, kept in the user's
// cache folder between runs. Loading fontconfig's configuration costs a
// start more than everything else it does; with the answers kept, a start
// that asks what the last one asked opens the font files directly.
//
// The answers are only as good as the files they came from: fontconfig's
// configuration files, the font folders and its own cache folders, the font
// files answered, and the environment that points fontconfig at them. Each
// is stamped (time, size, inode); when any stamp differs, the whole cache is
// dropped and fontconfig answers again. fontconfig's rules decide every
// answer, here only remembered.

#include "print/FontConfig.h"
#include "data/UserCache.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quillet {

struct FontLookups {
  QByteArray environment;  // the variables fontconfig reads, as they were
  std::vector<std::pair<QByteArray, FileStamp>> stamps;
  std::map<QString, QStringList> fallbacks;  // font name -> families, best first
  std::map<std::pair<QString, bool>, std::optional<FontFile>> files;  // (family, bold) -> its file
  std::map<char32_t, QStringList> holders;  // character -> the families that have it, best first
  bool operator==(const FontLookups&) const = default;
};

// The cache file's bytes, ending in a checksum of what comes before it.
QByteArray serialiseFontLookups(const FontLookups& lookups);
// Nothing when the bytes are not a whole, undamaged cache of this version.
std::optional<FontLookups> parseFontLookups(const QByteArray& bytes);

// The environment variables that change what fontconfig reads or answers.
QByteArray fontconfigEnvironment();

// Whether the environment and every stamped file are as they were.
bool stillCurrent(const FontLookups& lookups);

// The process's answers: read from the cache on first use, checked, and
// written back whenever fontconfig had to answer something new. For one
// thread only, like the fonts themselves.
class FontLookupCache {
 public:
  static FontLookupCache& instance();

  QStringList fallbackFamilies(const QString& fontName, const std::function<QStringList()>& lookUp);
  std::optional<FontFile> fontFile(const QString& family, bool bold,
                                   const std::function<std::optional<FontFile>()>& lookUp);
  QStringList familiesHolding(char32_t c, const std::function<QStringList()>& lookUp);

 private:
  FontLookupCache();
  void save();

  // The answer kept for key, or the one lookUp gives, kept from now on.
  template <class Answers, class Key, class LookUp>
  typename Answers::mapped_type remembered(Answers& answers, const Key& key, const LookUp& lookUp) {
    if (auto it = answers.find(key); it != answers.end()) return it->second;
    auto answer = lookUp();
    answers[key] = answer;
    save();
    return answer;
  }

  FontLookups lookups_;
};

}  // namespace quillet
