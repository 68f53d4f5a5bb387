#pragma once
// EDICT, MeCab and KANJIDIC2 loaded together, with the word bank's deny list,
// for sets made from the dictionary's words (quillet-set make
// --from-dictionary, and the window's choice of it).

#include "sets/DrillWords.h"

#include <QString>

#include <memory>

namespace quillet {

class DictionaryWords {
 public:
  // nullptr, with a message naming the Debian package or the file, when one
  // of them cannot be read.
  static std::unique_ptr<DictionaryWords> load(QString* error);

  const DrillWordSource& words() const { return *words_; }

 private:
  DictionaryWords() = default;
  Edict edict_;
  std::unique_ptr<ReadingSources> readings_;
  std::unique_ptr<DrillWordSource> words_;
};

}  // namespace quillet
