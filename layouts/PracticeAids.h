#pragma once
// What the practice squares carry besides their own lines when the user asks
// for it: a dotted guide cross in every square, and models of the kanji to
// practise. A sheet without aids draws exactly its fixed script.

#include <QStringList>

namespace quillet {

struct PracticeAids {
  bool guideLines = false;
  // The kanji to practise, one per column from the right edge as read; only
  // the practice-square sheets show them (see kanjiToPractise).
  QStringList models;
};

}  // namespace quillet
