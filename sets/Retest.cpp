#include "sets/Retest.h"

#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "data/GradeTable.h"
#include "data/UniformDraw.h"
#include "layouts/ExerciseItems.h"
#include "layouts/TextMarks.h"
#include "sets/GradeCheck.h"
#include "sets/ItemClashes.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <random>

namespace quillet {
namespace {

struct ReadSet {
  QString path;
  QString absolutePath;
  QStringList lines;
  TextEncoding encoding = TextEncoding::Cp932;
};

struct ItemRef {
  size_t set = 0;
  int item = 0;  // 1–10
  bool operator==(const ItemRef&) const = default;
};

QString shown(const QString& path) { return displayFileName(path); }

bool readSet(const QString& path, ReadSet* set, QString* error) {
  KanjiDataFile file;
  if (!readKanjiDataFile(path, &file, error)) return false;
  QList<UnreadablePlace> unreadable;
  for (int i = 0; i < file.lines.size() && i < kLinesPerSheet; ++i)
    set->lines << decodeLine(file.lines[i], file.encoding, i + 1, &unreadable);
  // A character read wrong would be written into the retest wrong.
  if (!unreadable.isEmpty()) {
    *error = unreadablePlacesMessage(shown(path), unreadable);
    return false;
  }
  if (set->lines.size() < kLinesPerSheet) {
    *error = QStringLiteral("「%1」は %2 行しかなく、問題と答えがそろっていません（23 行のデータが要ります）。")
                 .arg(shown(path)).arg(set->lines.size());
    return false;
  }
  set->path = path;
  set->encoding = file.encoding;
  set->absolutePath = QFileInfo(path).absoluteFilePath();
  return true;
}

// A seed from the named items themselves, so that the same files give the
// same retest (FNV-1a over their UTF-8).
std::uint64_t seedOf(const QStringList& lines) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const QString& line : lines)
    for (const char byte : line.toUtf8() + '\n') hash = (hash ^ std::uint8_t(byte)) * 1099511628211ull;
  return hash;
}

SetItem itemAt(const QStringList& lines, int k) {
  return {lines[kHeaderLines + k], lines[kHeaderLines + kQuestionCount + k],
          itemKind(lines[kHeaderLines + kQuestionCount + k]) == ItemKind::Reading};
}

// Whether the item at k of lines clashes with the one at another of the first count places.
bool clashesWithin(const QStringList& lines, int k, int count) {
  const ItemTraits item(itemAt(lines, k));
  for (int i = 0; i < count; ++i)
    if (i != k && !lines[kHeaderLines + i].trimmed().isEmpty() && itemsClash(item, ItemTraits(itemAt(lines, i))))
      return true;
  return false;
}

// A new item for the kanji of the item at k of lines (question and answer),
// from the bank, that clashes with none of the first count items; nothing
// when the bank has none that fits.
std::optional<SetItem> freshItem(const QStringList& lines, int k, int count, SchoolWordBank& bank,
                                 std::mt19937_64& rng) {
  const SetItem old = itemAt(lines, k);
  const QString oldWord = old.testedWord();
  const QString oldSentence = parseTextMarks(old.question).text;
  std::vector<ItemTraits> others;
  for (int i = 0; i < count; ++i)
    if (i != k && !lines[kHeaderLines + i].trimmed().isEmpty()) others.emplace_back(itemAt(lines, i));
  std::vector<SetItem> best;
  std::pair<int, int> bestScore{-1, -1};
  QString tried;
  for (const QChar kanji : oldWord) {
    if (!isKanji(kanji.unicode()) || tried.contains(kanji)) continue;
    tried += kanji;
    QString ignored;  // a grade file that cannot be read leaves the old item
    for (const BankItem& item : bank.itemsOf(kanji.unicode(), &ignored)) {
      const SetItem candidate{item.question, item.answer, item.kind == BankItemKind::Read};
      if (candidate.reading != old.reading || item.question == old.question ||
          parseTextMarks(item.question).text == oldSentence || item.answeredSentence() == oldSentence)
        continue;
      const ItemTraits traits(candidate);
      if (std::any_of(others.begin(), others.end(), [&](const ItemTraits& other) { return itemsClash(traits, other); }))
        continue;
      int shared = 0;
      for (const QChar c : oldWord) shared += isKanji(c.unicode()) && traits.word.contains(c);
      // Another word first; then the one that holds the most of the old word's kanji.
      const std::pair<int, int> score{traits.word != oldWord, shared};
      if (score > bestScore) {
        best.clear();
        bestScore = score;
      }
      if (score == bestScore) best.push_back(candidate);
    }
  }
  if (best.empty()) return std::nullopt;
  return best[size_t(uniformBelow(rng, best.size()))];
}

}  // namespace

std::optional<RetestSource> parseRetestSource(const QString& argument, QString* error) {
  const qsizetype colon = argument.lastIndexOf(u':');
  RetestSource source;
  // A colon followed by something that is no list of numbers is part of the name.
  const QString list = colon >= 0 ? argument.mid(colon + 1) : QString();
  const bool hasList = colon > 0 && !list.isEmpty() &&
                       std::all_of(list.begin(), list.end(), [](QChar c) { return c.isDigit() || c == u',' || c == u'、'; });
  source.path = hasList ? argument.left(colon) : argument;
  if (!hasList) {
    // "a.dat:abc" where a.dat is a file and "a.dat:abc" none: a list mistyped.
    const bool fileBeforeColon =
        colon > 0 && QFileInfo::exists(argument.left(colon)) && !QFileInfo::exists(argument);
    if (colon > 0 && (list.isEmpty() || list.front().isDigit() || fileBeforeColon)) {
      *error = QStringLiteral("「%1」の問題の番号「%2」が読めません（例: テスト.dat:3,7）。")
                   .arg(shown(argument.left(colon)), list);
      return std::nullopt;
    }
    return source;
  }
  for (const QString& number : list.split(QRegularExpression(QStringLiteral("[,、]")))) {
    bool ok = false;
    const int item = number.toInt(&ok);
    if (!ok) {
      *error = QStringLiteral("「%1」の問題の番号「%2」が読めません（例: テスト.dat:3,7）。")
                   .arg(shown(source.path), list);
      return std::nullopt;
    }
    source.items << item;
  }
  return source;
}

MadeRetest makeRetest(const std::vector<RetestSource>& sources, SchoolWordBank* freshFrom) {
  MadeRetest made;
  if (sources.empty()) {
    made.error = QStringLiteral("データファイルが指定されていません。");
    return made;
  }
  std::vector<ReadSet> sets;
  std::vector<ItemRef> named;
  for (const RetestSource& source : sources) {
    const QString absolute = QFileInfo(source.path).absoluteFilePath();
    auto found = std::find_if(sets.begin(), sets.end(), [&](const ReadSet& set) { return set.absolutePath == absolute; });
    if (found == sets.end()) {
      ReadSet set;
      if (!readSet(source.path, &set, &made.error)) return made;
      sets.push_back(std::move(set));
      found = sets.end() - 1;
    }
    const size_t index = size_t(found - sets.begin());
    for (const int item : source.items) {
      if (item < 1 || item > kQuestionCount) {
        made.error = QStringLiteral("「%1」に問 %2 はありません（問題は 1〜10 です）。").arg(shown(source.path)).arg(item);
        return made;
      }
      if (found->lines[kHeaderLines + item - 1].trimmed().isEmpty()) {
        made.error = QStringLiteral("「%1」の問 %2 は問題が空です。再テストにする問題を選び直して下さい。")
                         .arg(shown(source.path)).arg(item);
        return made;
      }
      if (std::find(named.begin(), named.end(), ItemRef{index, item}) != named.end()) {
        made.error = QStringLiteral("「%1」の問 %2 が二度指定されています。").arg(shown(source.path)).arg(item);
        return made;
      }
      named.push_back({index, item});
    }
  }
  if (int(named.size()) > kQuestionCount) {
    made.error = QStringLiteral("指定された問題が %1 問あります。再テストは 10 問までです。").arg(named.size());
    return made;
  }

  // Made up to ten from the same sets' other items, in their order: first
  // those with a question, then, if it must be, the empty ones.
  std::vector<ItemRef> items = named;
  for (const bool wantQuestion : {true, false})
    for (size_t s = 0; s < sets.size(); ++s)
      for (int item = 1; item <= kQuestionCount && int(items.size()) < kQuestionCount; ++item) {
        const ItemRef ref{s, item};
        const bool hasQuestion = !sets[s].lines[kHeaderLines + item - 1].trimmed().isEmpty();
        if (hasQuestion == wantQuestion && std::find(items.begin(), items.end(), ref) == items.end())
          items.push_back(ref);
      }

  for (size_t k = named.size(); k < items.size(); ++k)
    if (sets[items[k].set].lines[kHeaderLines + items[k].item - 1].trimmed().isEmpty())
      made.notes << QStringLiteral("再テストの問 %1（「%2」の問 %3）は問題が空です。")
                        .arg(k + 1).arg(shown(sets[items[k].set].path)).arg(items[k].item);

  const QStringList& first = sets.front().lines;
  made.lines << first[0] + QStringLiteral("（再テスト）") << first[1] << first[2];
  for (const ItemRef& ref : items) made.lines << sets[ref.set].lines[kHeaderLines + ref.item - 1];
  for (const ItemRef& ref : items) made.lines << sets[ref.set].lines[kHeaderLines + kQuestionCount + ref.item - 1];
  made.encoding = sets.front().encoding;

  if (freshFrom) {
    std::mt19937_64 rng(seedOf(made.lines));
    const int namedCount = int(named.size());
    const int count = int(items.size());
    for (int k = 0; k < namedCount; ++k) {
      // An item that fits beside every other, else one that fits beside the
      // named items, for which the filling items then give way.
      std::optional<SetItem> item = freshItem(made.lines, k, count, *freshFrom, rng);
      if (!item) item = freshItem(made.lines, k, namedCount, *freshFrom, rng);
      if (!item) {
        made.notes << QStringLiteral("「%1」の問 %2 は、単語帳に新しい問題がないので、元のままです。")
                          .arg(shown(sets[named[k].set].path)).arg(named[k].item);
        continue;
      }
      made.lines[kHeaderLines + k] = item->question;
      made.lines[kHeaderLines + kQuestionCount + k] = item->answer;
    }
    // An item that fills and clashes with a fresh one gives way to another
    // item of the same sets that does not.
    std::vector<ItemRef> unused;
    for (size_t set = 0; set < sets.size(); ++set)
      for (int item = 1; item <= kQuestionCount; ++item)
        if (std::find(items.begin(), items.end(), ItemRef{set, item}) == items.end() &&
            !sets[set].lines[kHeaderLines + item - 1].trimmed().isEmpty())
          unused.push_back({set, item});
    for (int k = namedCount; k < int(items.size()); ++k) {
      if (!clashesWithin(made.lines, k, int(items.size()))) continue;
      for (auto ref = unused.begin(); ref != unused.end(); ++ref) {
        made.lines[kHeaderLines + k] = sets[ref->set].lines[kHeaderLines + ref->item - 1];
        made.lines[kHeaderLines + kQuestionCount + k] = sets[ref->set].lines[kHeaderLines + kQuestionCount + ref->item - 1];
        if (!clashesWithin(made.lines, k, int(items.size()))) {
          std::swap(items[size_t(k)], *ref);
          break;
        }
      }
      // Nothing else fits: the item stays as it was.
      made.lines[kHeaderLines + k] = sets[items[size_t(k)].set].lines[kHeaderLines + items[size_t(k)].item - 1];
      made.lines[kHeaderLines + kQuestionCount + k] =
          sets[items[size_t(k)].set].lines[kHeaderLines + kQuestionCount + items[size_t(k)].item - 1];
    }
    // A fresh item that still clashes goes back to the old one.
    for (int k = 0; k < namedCount; ++k) {
      const ReadSet& from = sets[named[size_t(k)].set];
      const QString oldQuestion = from.lines[kHeaderLines + named[size_t(k)].item - 1];
      if (made.lines[kHeaderLines + k] == oldQuestion || !clashesWithin(made.lines, k, count)) continue;
      made.lines[kHeaderLines + k] = oldQuestion;
      made.lines[kHeaderLines + kQuestionCount + k] = from.lines[kHeaderLines + kQuestionCount + named[size_t(k)].item - 1];
      made.notes << QStringLiteral("「%1」の問 %2 は、ほかの問題と重ならない新しい問題がないので、元のままです。")
                        .arg(shown(from.path)).arg(named[size_t(k)].item);
    }
  }

  // Every item must have a form in the first file's encoding.
  for (size_t k = 0; k < items.size(); ++k)
    for (const int line : {kHeaderLines + int(k), kHeaderLines + kQuestionCount + int(k)})
      if (!encodeText(made.lines[line], made.encoding)) {
        const ReadSet& from = sets[items[k].set];
        made.error = QStringLiteral("「%1」の問 %2 には、「%3」の文字コードで書けない文字があります。")
                         .arg(shown(from.path)).arg(items[k].item).arg(shown(sets.front().path));
        made.lines.clear();
        return made;
      }
  return made;
}

std::optional<QByteArray> encodeSetLines(const QStringList& lines, TextEncoding encoding, QString* error) {
  QByteArray bytes = byteOrderMark(encoding);
  for (int i = 0; i < lines.size(); ++i) {
    const std::optional<QByteArray> line = encodeText(lines[i], encoding);
    if (!line) {
      *error = QStringLiteral("%1 を元の文字コードで書けません。").arg(setItemName(i + 1));
      return std::nullopt;
    }
    bytes += *line + encodedLineEnd(encoding);
  }
  return bytes;
}

}  // namespace quillet
