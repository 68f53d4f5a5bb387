#include "data/SetOutput.h"

#include "data/AtomicFile.h"
#include "data/Descriptors.h"
#include "data/FileKinds.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/OutputGuard.h"
#include "data/SystemErrors.h"

#include <QFileInfo>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

QString shown(const QString& path) { return displayFileName(path); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name leads to an input: by its own name, by a link to it, or
// as another name of the same file.
bool isInput(const QString& path, const QByteArray& name, const QStringList& inputs) {
  struct stat atName {}, followed {};
  const bool named = ::lstat(name.constData(), &atName) == 0;
  const bool reached = ::stat(name.constData(), &followed) == 0;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (const QString& input : inputs) {
    if (QFileInfo(input).absoluteFilePath() == absolute) return true;
    struct stat in {};
    if (::stat(encodeFileName(input).constData(), &in) != 0) continue;
    if ((named && sameFile(atName, in)) || (reached && sameFile(followed, in))) return true;
  }
  return false;
}

// Whether the name leads to the window's working copy: by its name in any
// letter case, or through a link whose last target bears that name, or as
// another name of the working copy beside it.
bool isWorkingCopy(const QByteArray& name) {
  if (isWorkingCopyName(name)) return true;
  char resolved[PATH_MAX];
  if (::realpath(name.constData(), resolved) && isWorkingCopyName(QByteArrayView(resolved))) return true;
  const qsizetype slash = name.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : name.left(slash);
  struct stat atName {}, workingCopy {};
  return ::stat(name.constData(), &atName) == 0 &&
         ::stat((folder + '/' + kWorkingCopyName).constData(), &workingCopy) == 0 && sameFile(atName, workingCopy);
}

SetOutputPlan refused(const QString& message) { return {SetOutputVerdict::Refused, false, message}; }

}  // namespace

SetOutputPlan planSetOutput(const SetOutput& output) {
  const QString& path = output.path;
  if (output.dashIsStandardOutput && path == u"-") return {SetOutputVerdict::Free, true, {}};
  if (path.isEmpty()) return refused(QStringLiteral("ファイル名がありません。"));
  const QByteArray name = encodeFileName(path);
  if (isWorkingCopy(name))
    return refused(QStringLiteral("「%1」はウィンドウの作業用ファイル（%2）です。漢字データは別の名前で書いて下さい。"
                                  "何も書き込んでいません。")
                       .arg(shown(path), QString::fromLatin1(kWorkingCopyName)));
  if (isInput(path, name, output.inputs))
    return refused(QStringLiteral("「%1」は読み込むファイルです。新しいデータは別の名前で書いて下さい。"
                                  "何も書き込んでいません。")
                       .arg(shown(path)));
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0) return {SetOutputVerdict::Free, false, {}};
  if (S_ISDIR(info.st_mode)) return refused(QStringLiteral("「%1」はフォルダです。").arg(shown(path)));
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
    return refused(notARegularFileMessage(shown(path), info.st_mode));
  const QString taken = S_ISLNK(info.st_mode)
                            ? QStringLiteral("「%1」はもうあります（シンボリックリンクです。リンク先には書き込みません）。")
                                  .arg(shown(path))
                            : nameTakenMessage(path);
  return {SetOutputVerdict::Taken, false,
          taken + output.replaceAdvice + QStringLiteral("何も書き込んでいません。")};
}

namespace {

bool allows(const SetOutputPlan& plan, ExistingSet existing) {
  return plan.verdict == SetOutputVerdict::Free ||
         (plan.verdict == SetOutputVerdict::Taken && existing == ExistingSet::Replace);
}

}  // namespace

QString setOutputRefusal(const SetOutput& output) {
  const SetOutputPlan plan = planSetOutput(output);
  return allows(plan, output.existing) ? QString() : plan.message;
}

bool writeSetFile(const SetOutput& output, const QByteArray& bytes, QString* error) {
  const SetOutputPlan plan = planSetOutput(output);
  if (!allows(plan, output.existing)) {
    if (error) *error = plan.message;
    return false;
  }
  if (plan.standardOutput) {
    std::fflush(stdout);
    if (writeToDescriptor(STDOUT_FILENO, bytes)) return true;
    if (error) *error = QStringLiteral("標準出力に書き込めません（%1）。").arg(systemErrorText(errno));
    return false;
  }
  // A name that was free when planned is made only if it still is.
  const ExistingFile existing =
      plan.verdict == SetOutputVerdict::Taken ? ExistingFile::Replace : ExistingFile::Keep;
  return writeFileAtomically(output.path, bytes, error, existing);
}

}  // namespace quillet
