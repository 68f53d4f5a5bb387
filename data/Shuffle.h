#pragma once
// Putting the ten questions of an exercise file in a random order; each
// answer moves with its question and the header stays in place.

#include "data/Exercise.h"
#include "data/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <random>

namespace quillet {

// order[k] is the question (0..9) that goes to position k.
using QuestionOrder = std::array<int, 10>;

// A uniformly random order: every one of the 10! orders equally likely.
QuestionOrder randomQuestionOrder(std::mt19937_64& rng);

// Lines 1 to 23 with questions and answers reordered. The data must have at
// least 23 lines; lines after 23 are left out, as printing never reads them.
QList<QByteArray> reorderedLines(const QList<QByteArray>& lines, const QuestionOrder& order);

struct ShuffleResult {
  bool ok = false;
  QString displayText;  // the new working copy's text without its extra last CR LF
  QString error;        // why it failed (the windows show their own message)
  TextEncoding encoding = TextEncoding::Cp932;  // the file's, for saving it back
  Exercise exercise;  // the shuffled set
};

// Shuffles fileName in folder into a new working copy. Everything is checked
// and built before any file changes; "quil.da1" is then replaced in one
// step. On failure no file is touched.
ShuffleResult shuffleDataFile(const QString& folder, const QString& fileName, std::mt19937_64& rng);

// Shuffles the set in hand (what the main window shows) and writes its
// working copy "quil.da1" beside the set's file, in one step. On failure no
// file is touched and the set in hand stays as it was.
ShuffleResult shuffleExercise(const Exercise& exercise, std::mt19937_64& rng);

// The generator the windows use, seeded once from the clock and the system's
// random source.
std::mt19937_64& shuffleGenerator();

// Restarts that generator from a fixed seed, so that the orders it gives from
// here on are the same in every run and on every machine.
void seedShuffleGenerator(std::uint64_t seed);

}  // namespace quillet
