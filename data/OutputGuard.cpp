#include "data/OutputGuard.h"

#include "data/FileNameBytes.h"
#include "data/FilePaths.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

bool isWorkingCopyName(QByteArrayView path) {
  const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
  return name.compare(QByteArrayView(kWorkingCopyName), Qt::CaseInsensitive) == 0;
}

namespace {

// How a whole file of one kind starts and ends.
struct WholeFileMarks {
  QByteArrayView start;
  QByteArrayView end;
  bool spaceAfterEnd;  // writers may put line ends and padding after the end mark
};

// True when the regular file at path is empty or starts and ends as a whole
// file of the kind does: a file cut short by a failed write, or another
// file that merely starts the same way, is no earlier output.
bool holdsWholeFileOrNothing(const QByteArray& path, const WholeFileMarks& marks) {
  // The end mark with room for what writers put after it.
  constexpr qsizetype kTailLength = 64;
  // Non-blocking: the path was a regular file when looked at, but need not
  // be one by now, and a pipe must not stall the job.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  auto readAt = [fd](off_t offset, qsizetype length) {
    QByteArray bytes(length, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < length) {
      const ssize_t n = ::pread(fd, bytes.data() + got, size_t(length - got), offset + got);
      if (n <= 0) break;
      got += n;
    }
    bytes.truncate(got);
    return bytes;
  };
  const QByteArray start = regular ? readAt(0, marks.start.size()) : QByteArray();
  QByteArray tail = regular && info.st_size > 0
                        ? readAt(std::max<off_t>(0, info.st_size - kTailLength), kTailLength)
                        : QByteArray();
  ::close(fd);
  if (!regular) return false;
  if (start.isEmpty() && info.st_size == 0) return true;
  // Both ends: a set whose title happens to start with "%PDF-" is no PDF.
  if (marks.spaceAfterEnd)
    while (!tail.isEmpty() && std::isspace(static_cast<unsigned char>(tail.back()))) tail.chop(1);
  return start == marks.start && tail.endsWith(marks.end) && info.st_size > marks.start.size();
}

}  // namespace

bool holdsPdfOrNothing(const QByteArray& path) { return holdsWholeFileOrNothing(path, {"%PDF-", "%%EOF", true}); }

bool holdsPngOrNothing(const QByteArray& path) {
  // The eight-byte signature, and the image-end chunk every PNG closes with
  // (its length 0, its type, its check sum).
  return holdsWholeFileOrNothing(path, {QByteArrayView("\x89PNG\r\n\x1a\n", 8),
                                        QByteArrayView("\0\0\0\0IEND\xae\x42\x60\x82", 12), false});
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
