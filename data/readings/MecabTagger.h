#pragma once
// Words and their readings in context, from the MeCab morphological analyser
// with the IPA dictionary in UTF-8 (Debian: libmecab2, mecab-ipadic-utf8).

#include <QString>

#include <memory>
#include <vector>

namespace quillet {

// Where Debian installs the dictionary; QUILLET_MECAB_DIC in the environment
// names another folder.
QString mecabDictionaryPath();

struct Morpheme {
  int start = 0;  // code points of the analysed text
  int end = 0;
  QString surface;
  QString reading;       // in hiragana; empty for a word the dictionary does not know
  QString partOfSpeech;  // 名詞, 動詞, …
  QString subclass1;     // 数 for numbers, 接尾 for suffixes, …
  QString subclass2;     // 助数詞 for counters, …
};

class MecabTagger {
 public:
  // nullptr with a message that names the Debian package when the dictionary
  // is missing or cannot be opened.
  static std::unique_ptr<MecabTagger> open(QString* error);
  ~MecabTagger();
  MecabTagger(const MecabTagger&) = delete;
  MecabTagger& operator=(const MecabTagger&) = delete;

  // The words of text in order. Spaces between them belong to no word.
  std::vector<Morpheme> analyse(const QString& text) const;

 private:
  struct Handle;
  explicit MecabTagger(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace quillet
