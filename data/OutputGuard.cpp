#include "data/OutputGuard.h"

#include "data/FileNameBytes.h"
#include "data/FilePaths.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

bool isWorkingCopyName(QByteArrayView path) {
  const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
  return name.compare(QByteArrayView(kWorkingCopyName), Qt::CaseInsensitive) == 0;
}

namespace {

// True when the regular file at path is empty or starts with `expected`.
bool startsWithOrEmpty(const QByteArray& path, QByteArrayView expected) {
  constexpr qsizetype kLongestStart = 8;
  const qsizetype kStartLength = std::min(expected.size(), kLongestStart);
  // Non-blocking: the path was a regular file when looked at, but need not
  // be one by now, and a pipe must not stall the job.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  char start[kLongestStart] = {};
  qsizetype got = 0;
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  while (regular && got < kStartLength) {
    const ssize_t n = ::read(fd, start + got, size_t(kStartLength - got));
    if (n <= 0) break;
    got += n;
  }
  ::close(fd);
  if (!regular) return false;
  if (got == 0 && info.st_size == 0) return true;
  return got == kStartLength && QByteArrayView(start, kStartLength) == expected;
}

}  // namespace

bool holdsPdfOrNothing(const QByteArray& path) { return startsWithOrEmpty(path, "%PDF-"); }

bool holdsPngOrNothing(const QByteArray& path) {
  return startsWithOrEmpty(path, QByteArrayView("\x89PNG\r\n\x1a\n", 8));
}

QString outputRefusal(const QString& shownPath, const QByteArray& target, NonPdfFiles nonPdf,
                      const QString& advice, OutputKind kind) {
  const QString shown = displayFileName(shownPath);
  if (isWorkingCopyName(encodeFileName(shownPath)) || isWorkingCopyName(target))
    return QStringLiteral("「%1」はウィンドウの作業用ファイル（%2）の名前です。PDF をここに書くと、"
                          "ウィンドウがそれを問題として読んでしまいます。別のファイル名を指定して下さい。"
                          "何も書き込んでいません。")
        .arg(shown, QString::fromLatin1(kWorkingCopyName));
  if (nonPdf == NonPdfFiles::Replace) return {};
  struct stat info {};
  if (::stat(target.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (kind == OutputKind::Png) {
    if (holdsPngOrNothing(target)) return {};
    return QStringLiteral("「%1」は PNG 画像ではないファイルです。上書きすると元に戻せないため、"
                          "何も書き込んでいません。別のファイル名を指定して下さい。%2")
        .arg(shown, advice);
  }
  if (holdsPdfOrNothing(target)) return {};
  return QStringLiteral("「%1」は PDF ではないファイルです（漢字データなど、別の中身があります）。"
                        "上書きすると元に戻せないため、何も書き込んでいません。別のファイル名を指定して下さい。%2")
      .arg(shown, advice);
}

}  // namespace quillet
