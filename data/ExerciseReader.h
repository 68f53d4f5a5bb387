#pragma once
// The sheets' view of an exercise: its lines handed out in order, as the
// layout scripts read them (the order of the calls decides which line
// lands where).

#include "data/Exercise.h"

#include <QString>

#include <stdexcept>
#include <string>

namespace quillet {

// Thrown when a sheet needs a line that the exercise does not have.
class MissingLineError : public std::runtime_error {
 public:
  explicit MissingLineError(int lineNumber)
      : std::runtime_error("漢字データに " + std::to_string(lineNumber) + " 行目がありません。"),
        lineNumber_(lineNumber) {}
  int lineNumber() const { return lineNumber_; }

 private:
  int lineNumber_;
};

class ExerciseReader {
 public:
  explicit ExerciseReader(const Exercise& exercise) : exercise_(&exercise) {}

  // The next line, decoded. Throws MissingLineError past the end.
  QString nextLine();
  // Starts again from the first line (a second pass for the answer copy).
  void rewind() { next_ = 0; }
  int linesRead() const { return next_; }
  const Exercise& exercise() const { return *exercise_; }

 private:
  const Exercise* exercise_;
  int next_ = 0;
};

}  // namespace quillet
