#pragma once
// The installed fonts, as fontconfig knows them. The answers are cached for
// the life of the process; for one thread only.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillet {

// Whether a scalable font of this family is installed. Any of a family's
// names counts ("IPAGothic" and "IPAゴシック"), in any case.
bool isFamilyInstalled(const QString& family);

// The installed families that set Japanese text (JapaneseFonts.h: the kana
// and the grade table's kanji, no symbol or stroke-order font), by their
// first name, sorted.
QStringList installedJapaneseFamilies();

// The installed families that have a glyph for c, by every name they go by,
// in the order fontconfig prefers them. Answered from the user's font cache
// when it is current (FontLookupCache), so that a character no loaded font
// has costs one question, asked once, not the loading of every font.
QStringList familiesHolding(char32_t c);

// The file of a family's regular or bold face. Nothing when the family is not
// installed: fontconfig would otherwise hand out whatever font comes closest.
struct FontFile {
  QByteArray path;
  int index = 0;   // face index within a collection
  int weight = 0;  // fontconfig's weight scale (80 regular, 200 bold)
  bool operator==(const FontFile&) const = default;
};
// Answered from the user's font cache when it is current (FontLookupCache).
std::optional<FontFile> fontFileOf(const QString& family, bool bold);

// The files and folders fontconfig's answers depend on: its configuration
// files and their folders, the user's configuration places (which may not
// exist yet), the font folders and fontconfig's cache folders.
std::vector<QByteArray> fontconfigDependencies();

// Whether this process has loaded fontconfig's configuration, and when it
// began to (nanoseconds of the system clock; 0 when it has not).
bool fontconfigLoaded();
std::int64_t fontconfigLoadStartNs();

}  // namespace quillet
