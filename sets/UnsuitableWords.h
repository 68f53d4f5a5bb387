#pragma once
// Our own short list of common words that have no place on a child's
// worksheet although no dictionary tag says so.

#include "data/readings/Edict.h"

#include <QString>
#include <QStringList>

namespace quillet {

bool isStopListed(const QString& word);

// Whether the word bank's deny list (deny.txt) refuses a dictionary entry: a
// denied word with kanji anywhere in the headword, a denied word of kana as
// the whole reading (たばこ for 煙草), a denied word of Latin letters as a
// whole word of a gloss, in any case ("corpse" in "corpse; dead body").
bool isDeniedEntry(const EdictEntry& entry, const QStringList& denied);

}  // namespace quillet
