#pragma once
// The school word bank: for every kanji of grades 1–6, short sentences a child
// of that grade knows, each testing that kanji by reading, by writing, or by
// writing with its okurigana. Our own data, one TSV file per grade in
// data/wordbank/ (installed to share/quillet/wordbank), with a header line
// "kanji kind question answer reading topic"; docs/word-bank.md describes it.

#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

enum class BankItemKind {
  Read,       // ［＃傍線］駅［＃傍線終わり］まで歩く。 answered えき
  Write,      // 〔えき〕まで歩く。 answered 駅
  Okurigana,  // 学校まで〔はしる〕。 answered 走る
};

struct BankItem {
  char32_t kanji = 0;  // the kanji the item is for
  BankItemKind kind = BankItemKind::Read;
  QString question;  // the sentence as a set's question line writes it
  QString answer;    // as a set's answer line writes it
  QString reading;   // the kanji's reading tested: えき, はし.る, or =ひとり for a whole word's special reading
  QString topic;
  int line = 0;  // in its file, for messages

  // The word the item tests: the side-lined word, or the answer of a writing item.
  QString testedWord() const;
  // The kana a child reads or is given: the answer of a reading item, the 〔〕 of a writing item.
  QString askedKana() const;
  // The sentence as a child reads it once answered: marks gone, the answer in place of the 〔〕.
  QString answeredSentence() const;
  // Where testedWord() stands in answeredSentence(), in code points.
  int testedWordStart() const;
  // The characters a sheet prints for the question (the side-line marks print as a line).
  int printedLength() const;
};

struct WordBankFile {
  std::vector<BankItem> items;
  QStringList errors;  // messages that name the file and line; a row with an error is left out
};

// The header line every file starts with.
inline constexpr const char* kWordBankHeader = "kanji\tkind\tquestion\tanswer\treading\ttopic";

// Reads one grade's file. A row of the wrong shape is reported and left out;
// a file that cannot be read is one error.
WordBankFile readWordBankFile(const QString& path);

// The folder of the bank: QUILLET_WORD_BANK in the environment, else the
// installed share/quillet/wordbank beside the program, else the source tree's.
QString wordBankFolder();
QString wordBankPath(int grade);

// A file of the bank's folder as lines, without blank lines and # comments
// (the deny list, the checked exceptions).
QStringList wordBankListFile(const QString& name, QString* error);

}  // namespace quillet
