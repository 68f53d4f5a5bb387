#include "serve/SetTools.h"

#include "data/KanjiDataFile.h"
#include "data/readings/Edict.h"
#include "data/readings/RubySuggestions.h"
#include "sets/DrillWords.h"
#include "sets/GradeCheck.h"
#include "sets/Retest.h"
#include "sets/SetMaker.h"
#include "sets/SuggestedRuby.h"

#include <QJsonArray>

namespace quillet {
namespace {

bool gradeOf(const QJsonObject& request, int* grade, QString* error) {
  long long number = 0;
  if (!wholeNumberOf(request.value(QStringLiteral("grade")), 1, 6, &number)) {
    *error = QStringLiteral("「grade」は 1 から 6 の学年にして下さい。");
    return false;
  }
  *grade = int(number);
  return true;
}

}  // namespace

SetTools::SetTools(const SetsFolder& folder) : folder_(folder) {}
SetTools::~SetTools() = default;

ApiReply SetTools::gradeCheck(const QJsonObject& request) const {
  QStringList lines;
  QString error;
  int grade = 0;
  if (!linesOf(request, 1, kMaxRequestLines, &lines, &error) || !gradeOf(request, &grade, &error))
    return errorReply(400, error);
  QJsonArray marks;
  for (int i = 0; i < lines.size(); ++i) {
    for (const UnlearnedKanji& kanji : unlearnedKanjiWithoutRuby(lines[i], grade)) {
      marks.append(QJsonObject{{QStringLiteral("line"), i + 1},
                               {QStringLiteral("start"), kanji.lineIndex},
                               {QStringLiteral("end"), kanji.lineIndex + 1},
                               {QStringLiteral("kanji"), QString::fromUcs4(&kanji.kanji, 1)},
                               {QStringLiteral("grade"), kanji.grade}});
    }
  }
  return jsonReply(200, {{QStringLiteral("grade"), grade},
                         {QStringLiteral("marks"), marks},
                         {QStringLiteral("unlearned"), int(marks.size())}});
}

bool SetTools::openReadings(QString* error) {
  if (!sources_) sources_ = ReadingSources::open(error);
  return bool(sources_);
}

ApiReply SetTools::ruby(const QJsonObject& request) {
  QStringList lines;
  QString error;
  int grade = 0;
  if (!linesOf(request, 1, kMaxRequestLines, &lines, &error) || !gradeOf(request, &grade, &error))
    return errorReply(400, error);
  const std::lock_guard lock(reading_);
  if (!openReadings(&error)) return errorReply(503, error);
  const auto proposals = proposeRubyForSet(lines, grade, *sources_);
  QJsonArray suggestions;
  QStringList applied;
  for (int i = 0; i < lines.size(); ++i) {
    for (const RubyProposal& proposal : proposals[size_t(i)]) {
      suggestions.append(QJsonObject{{QStringLiteral("line"), i + 1},
                                     {QStringLiteral("start"), proposal.start},
                                     {QStringLiteral("end"), proposal.end},
                                     {QStringLiteral("surface"), proposal.base},
                                     {QStringLiteral("word"), proposal.word},
                                     {QStringLiteral("reading"), proposal.reading}});
    }
    applied << withProposedRuby(lines[i], proposals[size_t(i)]);
  }
  QJsonObject answer{{QStringLiteral("suggestions"), suggestions}};
  if (request.value(QStringLiteral("apply")).toBool()) answer.insert(QStringLiteral("lines"), jsonLines(applied));
  return jsonReply(200, answer);
}

ApiReply SetTools::make(const QJsonObject& request) {
  SetRequest set;
  QString error;
  if (!gradeOf(request, &set.grade, &error)) return errorReply(400, error);
  set.kanji = request.value(QStringLiteral("kanji")).toString();
  long long number = 0;
  if (request.contains(QStringLiteral("readingItems"))) {
    if (!wholeNumberOf(request.value(QStringLiteral("readingItems")), 0, kQuestionCount, &number))
      return errorReply(400, QStringLiteral("「readingItems」は 0 から %1 の数にして下さい。").arg(kQuestionCount));
    set.readingItems = int(number);
  }
  set.seed = drawSeed();
  if (request.contains(QStringLiteral("seed"))) {
    if (!wholeNumberOf(request.value(QStringLiteral("seed")), 0, (1LL << 53), &number))
      return errorReply(400, QStringLiteral("「seed」は 0 以上の整数にして下さい。"));
    set.seed = std::uint64_t(number);
  }
  if (set.kanji.size() > kMaxLineLength) return errorReply(400, QStringLiteral("「kanji」が長すぎます。"));
  if (!chosenKanji(set.kanji, set.grade, &error)) return errorReply(400, error);
  const std::lock_guard lock(reading_);
  if (!openReadings(&error)) return errorReply(503, error);
  if (!edict_) {
    auto edict = std::make_unique<Edict>();
    if (!edict->load(edictPath(), &error)) return errorReply(503, error);
    edict_ = std::move(edict);
  }
  const DrillWordSource words(*edict_, *sources_);
  const MadeSet made = makeSet(set, words);
  if (made.lines.isEmpty()) return errorReply(400, made.error);
  return jsonReply(200, {{QStringLiteral("lines"), jsonLines(made.lines)},
                         {QStringLiteral("notes"), QJsonArray::fromStringList(made.notes)},
                         {QStringLiteral("seed"), QString::number(set.seed)}});
}

ApiReply SetTools::retest(const QJsonObject& request) const {
  const QJsonArray items = request.value(QStringLiteral("items")).toArray();
  if (items.isEmpty() || items.size() > kQuestionCount * 10)
    return errorReply(400, QStringLiteral("「items」に再テストする問題（name と item）を入れて下さい。"));
  std::vector<RetestSource> sources;
  for (const QJsonValue& value : items) {
    const QString name = value.toObject().value(QStringLiteral("name")).toString();
    long long item = 0;
    if (!wholeNumberOf(value.toObject().value(QStringLiteral("item")), 1, kQuestionCount, &item))
      return errorReply(400, QStringLiteral("「%1」の問題の番号は 1 から %2 にして下さい。").arg(name.left(100)).arg(kQuestionCount));
    const QString path = folder_.pathOfListed(name);
    if (path.isEmpty()) return errorReply(404, QStringLiteral("「%1」という問題集はありません。").arg(name.left(100)));
    auto source = std::find_if(sources.begin(), sources.end(), [&](const RetestSource& s) { return s.path == path; });
    if (source == sources.end()) source = sources.insert(sources.end(), RetestSource{path, {}});
    source->items << int(item);
  }
  const MadeRetest made = makeRetest(sources);
  if (!made.error.isEmpty()) return errorReply(400, made.error);
  return jsonReply(200, {{QStringLiteral("lines"), jsonLines(made.lines)}, {QStringLiteral("notes"), QJsonArray()}});
}

}  // namespace quillet
