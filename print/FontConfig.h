#pragma once
// The installed fonts, as fontconfig knows them. The answers are cached for
// the life of the process; for one thread only.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillet {

// Whether a scalable font of this family is installed. Any of a family's
// names counts ("IPAGothic" and "IPAゴシック"), in any case.
bool isFamilyInstalled(const QString& family);

// The installed families that cover Japanese, by their first name, sorted.
QStringList installedJapaneseFamilies();

// The file of a family's regular or bold face. Nothing when the family is not
// installed: fontconfig would otherwise hand out whatever font comes closest.
struct FontFile {
  QByteArray path;
  int index = 0;   // face index within a collection
  int weight = 0;  // fontconfig's weight scale (80 regular, 200 bold)
};
std::optional<FontFile> fontFileOf(const QString& family, bool bold);

}  // namespace quillet
