#pragma once
// What may not stand together in one set, item against item: a set never
// tests a word twice (健康 and 不健康 test one word), never prints the kanji a
// writing item asks for (a reading item's side-lined 駅 answers 〔えき〕), never
// gives in 〔〕 the reading another item asks for, and never asks one reading
// in 〔〕 for two different answers (〔たしゃ〕 as 他者 and as 他社).

#include <QList>
#include <QString>

namespace quillet {

// One item as a set writes it: question line and answer line.
struct SetItem {
  QString question;  // with its marks: ［＃傍線］駅［＃傍線終わり］まで歩く。 or 〔えき〕まで歩く。
  QString answer;    // えき, or 駅
  bool reading = false;  // read the side-lined word (answered in kana); else write the word in 〔〕

  // The word tested: the side-lined word of a reading item, the answer of a writing item.
  QString testedWord() const;
  // The kana in the question's 〔〕 of a writing item; empty for a reading item.
  QString askedKana() const;
};

// What the rules look at, worked out once for an item that is weighed
// against many others.
struct ItemTraits {
  explicit ItemTraits(const SetItem& item);
  bool reading = false;
  QString word;         // testedWord()
  QString kana;         // the reading asked: the answer of a reading item, the 〔〕 of a writing item
  QString printed;      // the question as a child sees it
  QList<QChar> asked;   // the kanji a writing item asks for
};

// Whether a and b may not both be in one set.
bool itemsClash(const SetItem& a, const SetItem& b);
bool itemsClash(const ItemTraits& a, const ItemTraits& b);

}  // namespace quillet
