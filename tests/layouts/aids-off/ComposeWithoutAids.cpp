// Composes the jobs of AidsOffJobs.h with a build that has no practice aids
// (NoPracticeAids.cpp in place of the guide lines and models). Without
// arguments it prints each job's name and digest, one a line; with a job's
// name, every operation of that job.

#include "layouts/aids-off/AidsOffJobs.h"

#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  using namespace quillet::test;
  QTextStream out(stdout);
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  for (const AidsOffJob& job : aidsOffJobs()) {
    if (only.isEmpty())
      out << job.name << ' ' << opsDigest(composedOps(job.input)) << '\n';
    else if (job.name == only)
      out << composedOps(job.input);
  }
  return 0;
}
