#include "sets/SchoolWordBank.h"

#include "data/GradeTable.h"
#include "data/TextEncoding.h"
#include "sets/WordBankCheck.h"

namespace quillet {
namespace {

bool holdsKanji(const QString& word) {
  for (const uint c : word.toUcs4())
    if (isKanji(char32_t(c))) return true;
  return false;
}

}  // namespace

bool SchoolWordBank::open(QString* error) {
  QString listError;
  // A denied word with kanji is refused wherever it stands. A word of kana
  // only (くそ) is refused only as a word of its own, which takes MeCab to
  // tell (not inside やくそく): the bank's own check does that for every item.
  for (const QString& word : wordBankListFile(QStringLiteral("deny.txt"), &listError))
    if (holdsKanji(word.trimmed())) denied_ << word.trimmed();
  if (!listError.isEmpty()) {
    *error = listError;
    return false;
  }
  return true;
}

bool SchoolWordBank::usable(const BankItem& item) const {
  // A writing item that prints a kanji it asks for gives its own answer away
  // (the bank's check refuses it; a school's addition may not have been checked).
  if (item.kind != BankItemKind::Read)
    for (const QChar c : item.answer)
      if (isKanji(c.unicode()) && item.question.contains(c)) return false;
  const QString sentence = item.answeredSentence();
  for (const QString& word : denied_)
    if (sentence.contains(word) || item.answer.contains(word)) return false;
  // A new set is written in code page 932.
  return encodeText(item.question, TextEncoding::Cp932) && encodeText(item.answer, TextEncoding::Cp932);
}

bool SchoolWordBank::readGrade(int grade, QString* error) {
  if (const auto read = gradesRead_.find(grade); read != gradesRead_.end()) {
    if (!read->second) *error = QStringLiteral("単語帳のファイル「%1」を読めません。").arg(wordBankPath(grade));
    return read->second;
  }
  const WordBankFile file = readWordBankFile(wordBankPath(grade));
  const bool readable = !file.items.empty() || file.errors.isEmpty();
  gradesRead_[grade] = readable;
  if (!readable) {
    *error = file.errors.value(0);
    return false;
  }
  rowErrors_ << file.errors;
  for (const BankItem& item : file.items)
    if (usable(item)) byKanji_[item.kanji].push_back(item);
  return true;
}

const std::vector<BankItem>& SchoolWordBank::itemsOf(char32_t kanji, QString* error) {
  static const std::vector<BankItem> none;
  const std::optional<int> grade = gradeOf(kanji);
  if (!grade || !readGrade(*grade, error)) return none;
  const auto found = byKanji_.constFind(kanji);
  return found == byKanji_.constEnd() ? none : *found;
}

std::vector<BankItem> SchoolWordBank::itemsOfGrade(int grade, QString* error) {
  std::vector<BankItem> items;
  if (!readGrade(grade, error)) return items;
  for (const uint c : kanjiOfGrade(grade).toUcs4()) {
    const auto found = byKanji_.constFind(char32_t(c));
    if (found != byKanji_.constEnd()) items.insert(items.end(), found->begin(), found->end());
  }
  return items;
}

}  // namespace quillet
