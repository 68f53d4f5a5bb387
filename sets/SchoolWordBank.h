#pragma once
// The word bank as the set makers use it: the items of the grades a request
// needs, read once each, without the items a new set cannot hold (a denied
// word, a character code page 932 has no form for).

#include "data/WordBank.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace quillet {

class SchoolWordBank {
 public:
  // Reads the deny list. False with a message naming the file when it
  // cannot be read: without it no item can be trusted.
  bool open(QString* error);

  // The usable items of a kanji of grades 1–6, in the file's order; the
  // kanji's grade file is read the first time. Empty, with *error naming
  // the file, when that file cannot be read.
  const std::vector<BankItem>& itemsOf(char32_t kanji, QString* error);
  // The usable items of every kanji of one grade, in the file's order.
  std::vector<BankItem> itemsOfGrade(int grade, QString* error);

  // Rows of the files read so far that were left out for their shape, each
  // a message naming file and line.
  const QStringList& rowErrors() const { return rowErrors_; }

  // For the tests: the deny list as read.
  const QStringList& deniedWords() const { return denied_; }

 private:
  bool readGrade(int grade, QString* error);
  bool usable(const BankItem& item) const;

  QStringList denied_;
  std::map<int, bool> gradesRead_;
  QHash<char32_t, std::vector<BankItem>> byKanji_;
  QStringList rowErrors_;
};

}  // namespace quillet
