#include "data/ExerciseReader.h"

namespace quillet {

QString ExerciseReader::nextLine() {
  if (next_ >= exercise_->lineCount()) throw MissingLineError(next_ + 1);
  return exercise_->lines()[next_++];
}

}  // namespace quillet
