#include "cli/set/SetCommands.h"

#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "data/SetOutput.h"
#include "sets/GradeCheck.h"
#include "sets/Retest.h"
#include "sets/DictionaryWords.h"
#include "sets/SetMaker.h"
#include "sets/SuggestedRuby.h"

namespace quillet {
namespace {

// "a.dat:6: 問 3: " — where a finding is, as compilers and grep say it.
QString place(const QString& file, int lineNumber) {
  return QStringLiteral("%1:%2: %3: ").arg(displayFileName(file)).arg(lineNumber).arg(setItemName(lineNumber));
}

struct DecodedSet {
  KanjiDataFile file;
  QStringList lines;
  QList<UnreadablePlace> unreadable;
};

bool readSet(const QString& path, DecodedSet* set, QString* error) {
  if (!readKanjiDataFile(path, &set->file, error)) return false;
  for (int i = 0; i < set->file.lines.size(); ++i)
    set->lines << decodeLine(set->file.lines[i], set->file.encoding, i + 1, &set->unreadable);
  return true;
}

// The output of every command that writes a set (see data/SetOutput.h):
// never the working copy nor a file it reads; an existing file only with
// --force; "-" the standard output.
SetOutput setOutputOf(const SetOptions& options, const QStringList& inputs) {
  SetOutput output;
  output.path = options.outputPath;
  output.inputs = inputs;
  output.existing = options.force ? ExistingSet::Replace : ExistingSet::Refuse;
  output.dashIsStandardOutput = true;
  output.replaceAdvice = QStringLiteral("置き換えてよいときは --force を付けて下さい。");
  return output;
}

// Said before any work is done, so a refused output costs no dictionary load.
bool outputRefused(const SetOutput& output, SetRunResult* result) {
  const QString refusal = setOutputRefusal(output);
  if (refusal.isEmpty()) return false;
  result->err << refusal;
  return true;
}

// Writes the set; when it goes to the standard output, what the command
// would have said there goes to the standard error, so the set stays whole.
bool writeSetBytes(const SetOutput& output, const QByteArray& bytes, SetRunResult* result) {
  QString error;
  if (!writeSetFile(output, bytes, &error)) {
    result->err << error;
    return false;
  }
  if (planSetOutput(output).standardOutput) {
    result->err = result->out + result->err;
    result->out.clear();
  }
  return true;
}

bool writeSet(const SetOutput& output, const QStringList& lines, TextEncoding encoding, SetRunResult* result) {
  QString error;
  const std::optional<QByteArray> bytes = encodeSetLines(lines, encoding, &error);
  if (!bytes) {
    result->err << error;
    return false;
  }
  return writeSetBytes(output, *bytes, result);
}

}  // namespace

SetRunResult runSetCheck(const SetOptions& options) {
  SetRunResult result;
  bool found = false;
  bool unreadableFile = false;
  for (const QString& path : options.files) {
    DecodedSet set;
    QString error;
    if (!readSet(path, &set, &error)) {
      result.err << error;
      unreadableFile = true;
      continue;
    }
    for (int i = 0; i < set.lines.size(); ++i) {
      for (const UnlearnedKanji& kanji : unlearnedKanjiWithoutRuby(set.lines[i], options.grade)) {
        result.out << place(path, i + 1) + gradeNote(kanji.kanji, kanji.grade);
        found = true;
      }
    }
  }
  result.exitCode = unreadableFile ? 2 : found ? 1 : 0;
  return result;
}

SetRunResult runSetRuby(const SetOptions& options) {
  SetRunResult result;
  result.exitCode = 1;
  const QString& input = options.files.front();
  DecodedSet set;
  QString error;
  if (!readSet(input, &set, &error)) {
    result.err << error;
    return result;
  }
  const SetOutput output = setOutputOf(options, {input});
  if (outputRefused(output, &result)) return result;
  // A line read wrong would be written back wrong: refuse rather than spoil it.
  if (!set.unreadable.isEmpty()) {
    result.err << unreadablePlacesMessage(displayFileName(input), set.unreadable);
    return result;
  }
  const auto sources = ReadingSources::open(&error);
  if (!sources) {
    result.err << error;
    return result;
  }

  const QByteArray lineEnd = encodedLineEnd(set.file.encoding);
  QByteArray bytes = byteOrderMark(set.file.encoding);
  const auto proposalsOfLines = proposeRubyForSet(set.lines, options.grade, *sources);
  for (int i = 0; i < set.lines.size(); ++i) {
    const std::vector<RubyProposal>& proposals = proposalsOfLines[size_t(i)];
    for (const RubyProposal& proposal : proposals) {
      if (proposal.reading.isEmpty())
        result.err << place(input, i + 1) +
                          QStringLiteral("「%1」%2の読みは決められません。ルビを付けませんでした。")
                              .arg(proposal.base, proposal.word == proposal.base
                                                      ? QString()
                                                      : QStringLiteral("（%1）").arg(proposal.word));
      else
        result.out << place(input, i + 1) + QStringLiteral("%1《%2》").arg(proposal.base, proposal.reading);
    }
    const QString line = withProposedRuby(set.lines[i], proposals);
    if (line == set.lines[i]) {
      bytes += set.file.lines[i] + lineEnd;  // untouched lines keep their bytes
      continue;
    }
    const std::optional<QByteArray> encoded = encodeText(line, set.file.encoding);
    if (!encoded) {
      result.err << QStringLiteral("「%1」の %2 行目を元の文字コードで書けません。").arg(displayFileName(input)).arg(i + 1);
      return result;
    }
    bytes += *encoded + lineEnd;
  }
  if (!writeSetBytes(output, bytes, &result)) return result;
  result.exitCode = 0;
  return result;
}

SetRunResult runSetMake(const SetOptions& options) {
  SetRunResult result;
  result.exitCode = 1;
  const SetOutput output = setOutputOf(options, {});
  if (outputRefused(output, &result)) return result;
  QString error;
  // A wrong kanji is told before anything is loaded.
  if (!chosenKanji(options.kanji, options.grade, &error)) {
    result.err << error;
    return result;
  }
  const std::uint64_t seed = options.seed.value_or(drawSeed());
  const SetRequest request{options.grade, options.kanji, options.readingItems, seed, options.okuriganaItems};
  MadeSet made;
  if (options.fromDictionary) {
    const std::unique_ptr<DictionaryWords> dictionary = DictionaryWords::load(&error);
    if (!dictionary) {
      result.err << error;
      return result;
    }
    made = makeSet(request, dictionary->words());
  } else {
    SchoolWordBank bank;
    if (!bank.open(&error)) {
      result.err << error;
      return result;
    }
    made = makeSetFromBank(request, bank);
  }
  result.err << made.notes;
  if (made.lines.isEmpty()) {
    result.err << made.error;
    return result;
  }
  if (!options.seed)
    result.out << QStringLiteral("乱数の種: %1（同じデータは --seed %1 で作れます）").arg(seed);
  if (!writeSet(output, made.lines, TextEncoding::Cp932, &result)) {
    result.out.clear();
    return result;
  }
  result.exitCode = 0;
  return result;
}

SetRunResult runSetRetest(const SetOptions& options) {
  SetRunResult result;
  result.exitCode = 1;
  std::vector<RetestSource> sources;
  QStringList inputs;
  QString error;
  for (const QString& argument : options.files) {
    const std::optional<RetestSource> source = parseRetestSource(argument, &error);
    if (!source) {
      result.err << error;
      return result;
    }
    sources.push_back(*source);
    inputs << source->path;
  }
  const SetOutput output = setOutputOf(options, inputs);
  if (outputRefused(output, &result)) return result;
  SchoolWordBank bank;
  if (options.fresh && !bank.open(&error)) {
    result.err << error;
    return result;
  }
  const MadeRetest made = makeRetest(sources, options.fresh ? &bank : nullptr);
  result.err << made.notes;
  if (made.lines.isEmpty()) {
    result.err << made.error;
    return result;
  }
  if (!writeSet(output, made.lines, made.encoding, &result)) return result;
  result.exitCode = 0;
  return result;
}

}  // namespace quillet
