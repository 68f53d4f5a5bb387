#pragma once
// The dictionaries the ruby suggestions and the made sets read, each from a
// Debian package. A test that needs them is skipped only when a package is
// not installed, told by its file alone: a dictionary that is there but does
// not load is a fault, and the test fails with the reader's message.

#include "data/readings/Edict.h"
#include "data/readings/Kanjidic2.h"
#include "data/readings/MecabTagger.h"

#include <QFileInfo>

#include <string>

namespace quillet::test {

enum class NeedsEdict { No, Yes };

// Empty when every dictionary needed is installed; otherwise the packages
// that are not, each with the file that is missing.
inline std::string missingDictionaryPackages(NeedsEdict edict) {
  std::string missing;
  const auto need = [&](const QString& file, const char* package) {
    if (!QFileInfo::exists(file))
      missing += std::string(package) + " is not installed (no " + file.toStdString() + ") ";
  };
  need(mecabDictionaryPath() + QStringLiteral("/sys.dic"), "mecab-ipadic-utf8");
  need(kanjidic2Path(), "kanjidic-xml");
  if (edict == NeedsEdict::Yes) need(edictPath(), "edict");
  return missing;
}

}  // namespace quillet::test
