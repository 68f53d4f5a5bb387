#pragma once
// The mechanical check of the word bank, item by item and kanji by kanji: the
// grade of every kanji, the readings against KANJIDIC2 and MeCab, the deny
// list, duplicates and homophones, the length a sheet prints, and that every
// kanji of the grade has its items. Used by the tests on the bank as shipped
// and on anything a school adds.

#include "data/WordBank.h"
#include "data/readings/RubySuggestions.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace quillet {

struct WordBankRules {
  QStringList deniedWords;         // never in a sentence or an answer
  QSet<QString> mecabExceptions;   // questions whose reading was checked by hand where MeCab is wrong
  QSet<char32_t> noOkuriganaItems; // kanji whose readings with okurigana are not taught at school
};

// The rules kept beside the bank: deny.txt, mecab-exceptions.tsv and
// okurigana-exceptions.tsv (the first field of each line of the last two).
WordBankRules readWordBankRules(QString* error);

// The topics an item may name.
const QStringList& wordBankTopics();

// The longest question a sheet of the grade prints without condensing much.
int wordBankLineLimit(int grade);

// The denied words in a sentence and its answer. A word with kanji is denied
// wherever it stands; a word of kana only where MeCab reads it as whole words,
// so that やくそく and ばかり stay.
QStringList deniedWordsIn(const ReadingSources& readings, const QString& sentence, const QString& answer,
                          const QStringList& denied);

// Every problem of the items of one grade's file, each a message naming the
// file and line (or the kanji, for what is missing).
QStringList checkWordBank(const WordBankFile& file, const QString& path, int grade,
                          const ReadingSources& readings, const WordBankRules& rules);

}  // namespace quillet
