#pragma once
// A retest: the items a class missed, taken from one or more sets with their
// answers, in the order the teacher names them, made up to ten from the same
// sets' other items.

#include "data/TextEncoding.h"
#include "sets/SchoolWordBank.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quillet {

struct RetestSource {
  QString path;
  QList<int> items;  // 1–10 as the teacher named them; none for a file that only fills
};

// "a.dat:3,7" → a.dat, items 3 and 7 (the last colon separates, so a path may
// hold one); "a.dat" alone names no item. Nothing, with a message that names
// the file, when a number cannot be read.
std::optional<RetestSource> parseRetestSource(const QString& argument, QString* error);

struct MadeRetest {
  QStringList lines;  // the 23 lines
  TextEncoding encoding = TextEncoding::Cp932;  // the first file's
  QString error;      // when the retest cannot be made: names the file
  QStringList notes = {};  // blank questions taken to make up ten; named items that kept their old sentence, for want of a fresh one
};

// Reads the files (each once, however often it is named) and puts the
// retest together. Item numbers outside 1–10, an item named twice, an item
// whose question is blank, more than ten items or a file that is not a whole
// set are refused with a message.
//
// With freshFrom, each named item is replaced by a new item of the word bank
// for the kanji of its word, of the same kind (read or write): never the same
// sentence, another word where the bank has one, and nothing that clashes
// with the retest's other items (sets/ItemClashes.h). The same files give the
// same retest.
MadeRetest makeRetest(const std::vector<RetestSource>& sources, SchoolWordBank* freshFrom = nullptr);

// The lines in the encoding, each ending in CR LF, after its byte order mark;
// nothing with a message naming item and file when a character has no form
// in it.
std::optional<QByteArray> encodeSetLines(const QStringList& lines, TextEncoding encoding, QString* error);

}  // namespace quillet
