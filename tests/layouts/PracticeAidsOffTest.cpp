// With the practice-square aids off (as they are unless asked for), every
// sheet is exactly as it is without the aids: each job's operations, every
// value at full precision, are the same as those of the same job composed by
// quillet_compose_without_aids, a build of the layouts and the job whose
// guide lines and models draw nothing. No recorded digest stands in for
// that build, so a change to a sheet shows here only when it comes from the
// aids' code.

#include "layouts/aids-off/AidsOffJobs.h"
#include "support/TestSupport.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace test;

// Every operation of one job as quillet_compose_without_aids composes it.
QString composedWithoutAids(const QStringList& arguments) {
  QProcess program;
  program.start(QStringLiteral(QUILLET_COMPOSE_WITHOUT_AIDS), arguments);
  const bool finished = program.waitForFinished(10 * kHangGuardMs);
  EXPECT_TRUE(finished && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
      << program.readAllStandardError().toStdString();
  return QString::fromUtf8(program.readAllStandardOutput());
}

// The first line where two texts part, with its number.
std::string firstDifference(const QString& expected, const QString& actual) {
  const QStringList a = expected.split(u'\n'), b = actual.split(u'\n');
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QString left = a.value(i), right = b.value(i);
    if (left != right)
      return "line " + std::to_string(i + 1) + "\n  without the aids: " + left.toStdString() +
             "\n  aids off:         " + right.toStdString();
  }
  return "none";
}

TEST(PracticeAidsOffTest, EverySheetIsAsComposedWithoutTheAids) {
  // The build without the aids composes its digests while this one does.
  QProcess program;
  program.start(QStringLiteral(QUILLET_COMPOSE_WITHOUT_AIDS), QStringList());
  const std::vector<AidsOffJob> jobs = aidsOffJobs();
  QStringList withAidsOff;
  for (const AidsOffJob& job : jobs) {
    const QString ops = composedOps(job.input);
    ASSERT_FALSE(ops.startsWith(QStringLiteral("failed"))) << job.name.toStdString() << ": " << ops.toStdString();
    withAidsOff << job.name + u' ' + QString::fromLatin1(opsDigest(ops));
  }
  ASSERT_TRUE(program.waitForFinished(10 * kHangGuardMs) && program.exitStatus() == QProcess::NormalExit &&
              program.exitCode() == 0)
      << program.readAllStandardError().toStdString();
  const QStringList withoutAids = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(withoutAids.size(), qsizetype(jobs.size()));
  int differing = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (withoutAids[i] == withAidsOff[i]) continue;
    // Only the first few in full: one fault usually shows in many jobs.
    if (++differing <= 3)
      ADD_FAILURE() << jobs[i].name.toStdString() << " differs from the sheet without the aids, first at "
                    << firstDifference(composedWithoutAids({jobs[i].name}), composedOps(jobs[i].input));
  }
  EXPECT_EQ(differing, 0) << "jobs whose sheets differ from those without the aids";
}

}  // namespace
}  // namespace quillet
