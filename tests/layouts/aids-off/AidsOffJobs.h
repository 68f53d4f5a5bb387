#pragma once
// The jobs whose sheets must be exactly the same with the practice aids off
// (as they are unless asked for) as composed by a build that has no aids at
// all: every template, paper, answer option and practice squares, plain and
// with the answer-key options, on a mixed set and on a writing set.
// quillet_compose_without_aids composes them with the aids' drawing left out
// of the build; PracticeAidsOffTest composes them with the product's code and
// compares.

#include "job/ComposeSheets.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillet::test {

struct AidsOffJob {
  QString name;  // "t3-b5-print-squares-key-grade2-writing"
  PrintJobInput input;
};

std::vector<AidsOffJob> aidsOffJobs();

// Every operation the job records (recordedOps), or why it failed.
QString composedOps(const PrintJobInput& input);

// A short digest of composedOps, to compare many jobs at once.
QByteArray opsDigest(const QString& ops);

}  // namespace quillet::test
