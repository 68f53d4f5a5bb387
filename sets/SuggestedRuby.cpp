#include "sets/SuggestedRuby.h"

#include "sets/GradeCheck.h"
#include "data/KanjiDataFile.h"
#include "layouts/TextMarks.h"

#include <QRegularExpression>

#include <optional>
#include <set>

namespace quillet {
namespace {

QString codePointsOf(const QList<uint>& text, int start, int end) {
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()) + start, end - start);
}

}  // namespace

std::vector<RubyProposal> proposeRuby(const QString& line, int grade, const ReadingSources& sources,
                                      const QString& givenReading) {
  std::vector<RubyProposal> proposals;
  const std::vector<UnlearnedKanji> unlearned = unlearnedKanjiWithoutRuby(line, grade);
  if (unlearned.empty()) return proposals;
  const MarkedText marked = parseTextMarks(line);
  const QList<uint> text = marked.text.toUcs4();
  std::set<int> wanted;
  for (const UnlearnedKanji& kanji : unlearned) wanted.insert(kanji.textIndex);
  auto isWanted = [&](int i) { return wanted.count(i) > 0; };
  std::vector<bool> hasRuby(size_t(text.size()), false);
  for (const TextMark& mark : marked.marks)
    if (mark.kind == TextMark::Ruby)
      for (int i = mark.start; i < mark.end; ++i) hasRuby[size_t(i)] = true;

  // A stretch of the printed text becomes a stretch of the line only when no
  // mark stands inside it or on it.
  auto placeInLine = [&](int start, int end, const QString& word,
                         const QString& reading) -> std::optional<RubyProposal> {
    for (int i = start; i < end; ++i)
      if (hasRuby[size_t(i)]) return std::nullopt;
    const int lineStart = marked.sourceIndex[size_t(start)];
    const int lineEnd = marked.sourceIndex[size_t(end - 1)] + 1;
    if (lineEnd - lineStart != end - start) return std::nullopt;
    return RubyProposal{lineStart, lineEnd, codePointsOf(text, start, end), word, reading};
  };
  // Each run of wanted kanji in [start, end), without a reading.
  auto proposeUnread = [&](int start, int end, const QString& word) {
    for (int i = start; i < end;) {
      int runEnd = i;
      while (runEnd < end && isWanted(runEnd)) ++runEnd;
      if (runEnd == i) {
        ++i;
        continue;
      }
      if (auto proposal = placeInLine(i, runEnd, word, {})) proposals.push_back(std::move(*proposal));
      i = runEnd;
    }
  };

  std::vector<WordSuggestion> words;
  // The set's own reading for the whole line comes first, when the kanji's
  // readings bear it out.
  if (!givenReading.isEmpty()) {
    if (const auto pieces = layReadingOverKanji(marked.text, givenReading, sources.kanjidic())) {
      WordSuggestion whole{0, int(text.size()), marked.text, givenReading, {}};
      for (const RubyPiece& piece : *pieces)
        for (int i = piece.start; i < piece.end; ++i)
          if (isWanted(i)) {
            whole.ruby.push_back(piece);
            break;
          }
      words.push_back(std::move(whole));
    }
  }
  if (words.empty()) words = suggestReadings(sources, marked.text, isWanted);
  for (const WordSuggestion& word : words) {
    // All the ruby of a word or none of it: a word is never half read.
    std::vector<RubyProposal> placed;
    for (const RubyPiece& piece : word.ruby)
      if (auto proposal = placeInLine(piece.start, piece.end, word.surface, piece.reading))
        placed.push_back(std::move(*proposal));
    if (!word.ruby.empty() && placed.size() == word.ruby.size())
      proposals.insert(proposals.end(), placed.begin(), placed.end());
    else
      proposeUnread(word.start, word.end, word.surface);
  }
  return proposals;
}

QString readingAskedFor(const QString& questionLine) {
  static const QRegularExpression bracketedKana(QStringLiteral("[（(〔]([ぁ-ゖー]+)[）)〕]"));
  const QString text = parseTextMarks(questionLine).text;
  QRegularExpressionMatchIterator matches = bracketedKana.globalMatch(text);
  if (!matches.hasNext()) return {};
  const QString reading = matches.next().captured(1);
  return matches.hasNext() ? QString() : reading;  // two blanks: which one is it?
}

std::vector<std::vector<RubyProposal>> proposeRubyForSet(const QStringList& lines, int grade,
                                                         const ReadingSources& sources) {
  std::vector<std::vector<RubyProposal>> proposals;
  for (int i = 0; i < lines.size(); ++i) {
    const int question = i - kQuestionCount;
    const bool answer = i >= kHeaderLines + kQuestionCount && i < kLinesPerSheet;
    proposals.push_back(proposeRuby(lines[i], grade, sources, answer ? readingAskedFor(lines[question]) : QString()));
  }
  return proposals;
}

QString withProposedRuby(const QString& line, const std::vector<RubyProposal>& proposals) {
  std::vector<RubyPiece> pieces;
  for (const RubyProposal& proposal : proposals)
    if (!proposal.reading.isEmpty()) pieces.push_back({proposal.start, proposal.end, proposal.reading});
  return withRubyMarks(line, pieces);
}

}  // namespace quillet
