#include "sets/UnsuitableWords.h"

#include "data/GradeTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace quillet {
namespace {

// Death, killing and sex: words a class learns the kanji of (死 in grade 3,
// 殺 in grade 5, 性 in grade 5) but that a drill should not make them write
// ten times.
constexpr const char16_t* kStopList[] = {
    u"愛人", u"暗殺", u"遺体", u"殺意", u"殺害", u"殺す", u"殺人", u"死刑", u"死者", u"死体",
    u"死亡", u"自殺", u"心中", u"性交", u"性的", u"戦死", u"売春", u"病死", u"処刑", u"毒殺",
};

}  // namespace

bool isStopListed(const QString& word) {
  return std::any_of(std::begin(kStopList), std::end(kStopList),
                     [&](const char16_t* listed) { return word == QStringView(listed); });
}

namespace {

enum class Script { Kanji, Latin, Kana };

Script scriptOf(const QString& word) {
  bool latin = false;
  for (const uint c : word.toUcs4()) {
    if (isKanji(char32_t(c))) return Script::Kanji;
    latin = latin || c < 0x80;
  }
  return latin ? Script::Latin : Script::Kana;
}

bool inGlosses(const QStringList& glosses, const QString& word) {
  const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                 QRegularExpression::CaseInsensitiveOption);
  return std::any_of(glosses.begin(), glosses.end(), [&](const QString& gloss) { return whole.match(gloss).hasMatch(); });
}

}  // namespace

bool isDeniedEntry(const EdictEntry& entry, const QStringList& denied) {
  for (const QString& word : denied) {
    switch (scriptOf(word)) {
      case Script::Kanji:
        if (entry.word.contains(word)) return true;
        break;
      case Script::Kana:
        if (entry.reading == word || entry.word == word) return true;
        break;
      case Script::Latin:
        if (inGlosses(entry.glosses, word)) return true;
        break;
    }
  }
  return false;
}

}  // namespace quillet
