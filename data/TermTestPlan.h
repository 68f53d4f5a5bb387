#pragma once
// A term test's plan as the teacher keeps it: a small UTF-8 file (*.qtest)
// holding a title line, then one set per line, alone or with the items
// chosen from it ("a.dat:1-5", "b.dat:3,7"), relative to the plan's folder,
// then one long option per line ("--variants 2"). Printing the plan again
// gives the same test.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quillet {

inline constexpr char kTermTestPlanSuffix[] = ".qtest";

// A set and the items chosen from it, 1-based in the order named; none
// means the whole set.
struct TermTestSource {
  QString path;
  QList<int> items;
  bool operator==(const TermTestSource&) const = default;
};

// "a.dat:1-5,8" → a.dat, items 1 to 5 and 8 ("、" as well as ","); "a.dat"
// alone is the whole set. The last colon separates, so a path may hold one.
// Nothing, with a message that names the file, when a number cannot be read.
std::optional<TermTestSource> parseTermTestSource(const QString& argument, QString* error);

// The source as parseTermTestSource reads it back, runs of items as ranges.
QString termTestSourceText(const TermTestSource& source);

struct TermTestPlan {
  QString title;
  std::vector<TermTestSource> sources;
  QStringList options;  // long options, one per entry: "--variants 2", "--seed 7"
  bool operator==(const TermTestPlan&) const = default;
};

// Whether a file is read as a plan: its name ends in ".qtest".
bool isTermTestPlanFile(const QString& path);

// The plan's text: sources written relative to planFolder where they lie in
// or below it, otherwise as they are.
QByteArray termTestPlanBytes(const TermTestPlan& plan, const QString& planFolder);

// Reads a plan, its sources resolved against the plan's folder. On failure
// *error names the plan.
bool readTermTestPlan(const QString& path, TermTestPlan* plan, QString* error);

// Writes the plan in one step (a temporary file renamed into place): a failed
// write leaves any earlier plan as it was.
bool saveTermTestPlan(const QString& path, const TermTestPlan& plan, QString* error);

}  // namespace quillet
