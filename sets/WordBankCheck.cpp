#include "sets/WordBankCheck.h"

#include "data/GradeTable.h"
#include "data/readings/Kana.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace quillet {
namespace {

bool allHiragana(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!((c >= u'ぁ' && c <= u'ゖ') || c == u'ー')) return false;
  return true;
}

QString kanjiText(char32_t kanji) { return QString::fromUcs4(&kanji, 1); }

// The item's reading, when it names one of the kanji's: the stem of a kun
// reading (はし of はし.る) or an on reading, in hiragana. A special reading of a
// whole word (=ひとり) is the word's, not the kanji's, and is not looked up.
bool readingIsTheKanjis(const BankItem& item, const KanjiReadings* known) {
  if (item.reading.startsWith(u'=')) return item.reading.size() > 1;
  if (!known) return false;
  return known->readings.contains(item.reading.section(u'.', 0, 0));
}

// What MeCab reads for the tested word in its sentence, or nothing when its
// words do not begin and end where the tested word does (MeCab joined it to a
// neighbour, or split it inside a character run it cannot read alone).
std::optional<QString> mecabReading(const ReadingSources& readings, const BankItem& item) {
  // The full-width spaces between phrases of the low grades are not words.
  const QString sentence = item.answeredSentence();
  QString squeezed;
  int start = -1;
  const int wordStart = item.testedWordStart();
  int codePoint = 0;
  for (const uint c : sentence.toUcs4()) {
    if (codePoint == wordStart) start = int(squeezed.toUcs4().size());
    ++codePoint;
    if (c == U'\u3000') continue;
    const char32_t one = c;
    squeezed += QString::fromUcs4(&one, 1);
  }
  QString word = item.testedWord();
  word.remove(u'\u3000');
  const int end = start + int(word.toUcs4().size());
  QString reading;
  bool startsHere = false, endsHere = false;
  for (const WordSuggestion& w : readWords(readings, squeezed)) {
    if (w.start == start) startsHere = true;
    if (w.start >= start && w.end <= end) reading += w.reading.isEmpty() ? w.surface : w.reading;
    if (w.end == end) endsHere = true;
  }
  if (!startsHere || !endsHere) return std::nullopt;
  return reading;
}

// Whether the item's tested word is a prefecture's name with its 県 or 府
// (茨城県), or the sentence has the tested word right before one.
bool namesAPrefecture(const BankItem& item) {
  const QString word = item.testedWord();
  if (word.endsWith(u'県') || word.endsWith(u'府')) return true;
  const QString sentence = item.answeredSentence();
  const qsizetype after = sentence.indexOf(word) + word.size();
  return after < sentence.size() && (sentence[after] == u'県' || sentence[after] == u'府');
}

bool allKana(const QString& text) {
  for (const uint c : text.toUcs4())
    if (!isKana(c)) return false;
  return true;
}

// Whether word stands in text as whole words of MeCab's: it begins where a
// word begins and ends where a word ends (くそ alone, not inside やくそく).
bool standsAsWords(const ReadingSources& readings, const QString& text, const QString& word) {
  const std::vector<WordSuggestion> words = readWords(readings, text);
  QSet<int> starts, ends;
  for (const WordSuggestion& w : words) {
    starts.insert(w.start);
    ends.insert(w.end);
  }
  const int length = int(word.toUcs4().size());
  for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
    const int start = int(QStringView(text).left(at).toUcs4().size());
    if (starts.contains(start) && ends.contains(start + length)) return true;
  }
  return false;
}

}  // namespace

QStringList deniedWordsIn(const ReadingSources& readings, const QString& sentence, const QString& answer,
                          const QStringList& denied) {
  QStringList found;
  for (const QString& word : denied) {
    const bool there = allKana(word) ? standsAsWords(readings, sentence, word) || standsAsWords(readings, answer, word)
                                     : sentence.contains(word) || answer.contains(word);
    if (there) found << word;
  }
  return found;
}

const QStringList& wordBankTopics() {
  static const QStringList topics = QStringLiteral(
      "school home family friends nature weather seasons animals plants food health town transport "
      "travel sports play music art numbers time calendar people jobs science society history culture "
      "language feelings actions things shopping places prefectures events")
                                        .split(u' ');
  return topics;
}

int wordBankLineLimit(int grade) { return grade <= 2 ? 14 : 18; }

WordBankRules readWordBankRules(QString* error) {
  WordBankRules rules;
  rules.deniedWords = wordBankListFile(QStringLiteral("deny.txt"), error);
  if (!error->isEmpty()) return rules;
  for (const QString& line : wordBankListFile(QStringLiteral("mecab-exceptions.tsv"), error))
    rules.mecabExceptions.insert(line.section(u'\t', 0, 0));
  if (!error->isEmpty()) return rules;
  for (const QString& line : wordBankListFile(QStringLiteral("okurigana-exceptions.tsv"), error)) {
    const QList<uint> kanji = line.section(u'\t', 0, 0).toUcs4();
    if (kanji.size() == 1) rules.noOkuriganaItems.insert(char32_t(kanji.front()));
  }
  return rules;
}

QStringList checkWordBank(const WordBankFile& file, const QString& path, int grade,
                          const ReadingSources& readings, const WordBankRules& rules) {
  QStringList problems;
  for (const BankItem& item : file.items) {
    auto problem = [&](const QString& what) {
      problems << QStringLiteral("%1:%2: %3").arg(path).arg(item.line).arg(what);
    };
    const QString word = item.testedWord();
    const QString asked = item.askedKana();
    const QString sentence = item.answeredSentence();
    if (gradeOf(item.kanji) != grade) problem(QStringLiteral("%1 は %2 年の漢字ではありません").arg(kanjiText(item.kanji)).arg(grade));
    if (!word.contains(kanjiText(item.kanji)))
      problem(QStringLiteral("問う語「%1」に %2 がありません").arg(word, kanjiText(item.kanji)));
    for (const uint c : (sentence + item.answer).toUcs4()) {
      if (!isKanji(c)) continue;
      const std::optional<int> g = gradeOf(c);
      if (!g || *g > grade)
        problem(QStringLiteral("%1 は %2 年までに習わない漢字です").arg(kanjiText(c)).arg(grade));
    }
    if (!allHiragana(asked)) problem(QStringLiteral("読み「%1」がひらがなだけではありません").arg(asked));
    if (!readingIsTheKanjis(item, readings.kanjidic().find(item.kanji)))
      problem(QStringLiteral("読み「%1」は KANJIDIC2 の %2 の読みにありません").arg(item.reading, kanjiText(item.kanji)));
    if (item.kind == BankItemKind::Okurigana) {
      const QString okurigana = item.answer.mid(kanjiText(item.kanji).size());
      if (!item.reading.contains(u'.') || !item.answer.startsWith(kanjiText(item.kanji)) ||
          !allHiragana(okurigana) || asked != item.reading.section(u'.', 0, 0) + okurigana)
        problem(QStringLiteral("送りがなの問題「〔%1〕→%2」が読み「%3」と合いません").arg(asked, item.answer, item.reading));
    }
    if (!item.question.endsWith(u'。')) problem(QStringLiteral("文が「。」で終わっていません"));
    if (item.printedLength() > wordBankLineLimit(grade))
      problem(QStringLiteral("%1 字あります（%2 字まで）").arg(item.printedLength()).arg(wordBankLineLimit(grade)));
    if (!wordBankTopics().contains(item.topic)) problem(QStringLiteral("話題「%1」は一覧にありません").arg(item.topic));
    for (const QString& denied : deniedWordsIn(readings, sentence, item.answer, rules.deniedWords))
      problem(QStringLiteral("使わない語「%1」があります").arg(denied));
    if (item.kind != BankItemKind::Read && item.question.contains(kanjiText(item.kanji)))
      problem(QStringLiteral("問う漢字 %1 が問題文に出ています").arg(kanjiText(item.kanji)));
    if (!rules.mecabExceptions.contains(item.question)) {
      const std::optional<QString> read = mecabReading(readings, item);
      if (read && *read != asked)
        problem(QStringLiteral("MeCab は「%1」を「%2」と読みます（この行は「%3」）").arg(word, *read, asked));
    }
  }

  // Kanji by kanji: no sentence twice, no word tested twice the same way, no
  // reading in 〔〕 that asks for two different answers.
  QHash<QString, int> sentences;
  QMap<char32_t, std::vector<const BankItem*>> byKanji;
  for (const BankItem& item : file.items) {
    const QString key = QString::number(int(item.kind)) + item.answeredSentence();
    if (sentences.contains(key))
      problems << QStringLiteral("%1:%2: %3 行目と同じ文です").arg(path).arg(item.line).arg(sentences[key]);
    sentences.insert(key, item.line);
    byKanji[item.kanji].push_back(&item);
  }
  for (auto it = byKanji.cbegin(); it != byKanji.cend(); ++it) {
    QSet<QString> words;
    QHash<QString, QString> answerOfKana;
    for (const BankItem* item : it.value()) {
      const QString key = QString::number(int(item->kind)) + item->testedWord();
      if (words.contains(key))
        problems << QStringLiteral("%1:%2: 「%3」を同じ形で二度問うています").arg(path).arg(item->line).arg(item->testedWord());
      words.insert(key);
      if (item->kind == BankItemKind::Read) continue;
      const QString known = answerOfKana.value(item->askedKana());
      if (!known.isEmpty() && known != item->answer)
        problems << QStringLiteral("%1:%2: 〔%3〕が「%4」と「%5」の二つを問うています")
                        .arg(path).arg(item->line).arg(item->askedKana(), known, item->answer);
      answerOfKana.insert(item->askedKana(), item->answer);
    }
  }

  // The prefecture kanji added to grade 4 are taught in their prefectures'
  // names: 茨城県, 大阪府.
  QSet<char32_t> prefectureKanji;
  int moves = 0;
  const GradeMove* moved = gradeMoves2020(&moves);
  for (int i = 0; i < moves; ++i)
    if (moved[i].before == 0 && moved[i].after == grade) prefectureKanji.insert(moved[i].kanji);

  // Every kanji of the grade: three to read, three to write, and its
  // okurigana tested when it has readings that take them.
  for (const uint c : kanjiOfGrade(grade).toUcs4()) {
    const auto items = byKanji.value(c);
    int read = 0, write = 0, okurigana = 0;
    for (const BankItem* item : items) {
      read += item->kind == BankItemKind::Read;
      write += item->kind == BankItemKind::Write;
      okurigana += item->kind == BankItemKind::Okurigana;
    }
    if (read < 3 || write < 3)
      problems << QStringLiteral("%1: %2 の問題は読み %3・書き %4 です（それぞれ 3 つ以上）").arg(path, kanjiText(c)).arg(read).arg(write);
    if (prefectureKanji.contains(c) &&
        std::none_of(items.cbegin(), items.cend(), [](const BankItem* item) { return namesAPrefecture(*item); }))
      problems << QStringLiteral("%1: %2 の問題に都道府県の名前がありません").arg(path, kanjiText(c));
    const KanjiReadings* known = readings.kanjidic().find(c);
    if (okurigana == 0 && known && !known->okuriganaReadings.isEmpty() && !rules.noOkuriganaItems.contains(c))
      problems << QStringLiteral("%1: %2 に送りがなの問題がありません（%3）")
                      .arg(path, kanjiText(c), known->okuriganaReadings.join(u'・'));
  }
  return problems;
}

}  // namespace quillet
