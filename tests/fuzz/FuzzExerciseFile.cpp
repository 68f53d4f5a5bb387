// Any bytes as an exercise file: reading, code page 932 decoding, the
// working copy and the exercise made from it must never crash, and must keep bytes.

#include "data/Cp932.h"
#include "data/KanjiDataFile.h"
#include "data/ExerciseReader.h"

#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const KanjiDataFile file = KanjiDataFile::fromBytes(bytes);
  const QString shown = file.displayText();
  (void)shown;

  // The working copy holds every line's bytes exactly, then one empty line,
  // and is read in the file's encoding. (A UTF-16 file cut in the middle of a
  // character cannot be copied with whole line ends after it.)
  const QByteArray copy = file.workingCopyBytes();
  const bool halfCharacter = (file.encoding == TextEncoding::Utf16Le || file.encoding == TextEncoding::Utf16Be) &&
                             bytes.size() % 2 != 0;
  const KanjiDataFile back = KanjiDataFile::fromBytes(copy);
  if (!halfCharacter) {
    if (back.encoding != file.encoding || back.lines.size() != file.lines.size() + 1) std::abort();
    for (qsizetype i = 0; i < file.lines.size(); ++i)
      if (back.lines[i] != file.lines[i]) std::abort();
  }

  const Exercise exercise = Exercise::fromBytes(copy);
  ExerciseReader reader(exercise);
  for (int i = 0; i < 23 && i < exercise.lineCount(); ++i) (void)reader.nextLine();

  // Text that encodes must decode to itself.
  const QString text = cp932::decode(bytes);
  if (const auto encoded = cp932::encode(text); encoded && cp932::decode(*encoded) != text) std::abort();
  return 0;
}
