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
  // Whether models were asked for: a set with nothing to model says so.
  bool modelsAsked = false;
  // A sheet of squares shows the models from firstModel on, as many as it
  // has columns, and notes where the next sheet of squares goes on: kanji
  // that do not fit continue on another sheet rather than being left out.
  int firstModel = 0;
  mutable int nextModel = 0;
};

}  // namespace quillet
