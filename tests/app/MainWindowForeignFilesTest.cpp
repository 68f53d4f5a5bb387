// The window's load with files from anywhere: other encodings, unreadable
// bytes and control characters (shown as "〓" with a message after the load,
// which still succeeds), and names in Shift_JIS bytes (listed as the user
// knows them, and opened).

#include "MainWindowTestSupport.h"

#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PanelStatusBar.h"
#include "data/Cp932.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Should loading wait on a named pipe for a writer, this opens and closes
// the pipe once the guard time is up, and again every moment after (a
// loader may open it more than once), so the waits end and the test fails
// instead of hanging until ctest's time limit.
class PipeHangGuard {
 public:
  explicit PipeHangGuard(QByteArray path)
      : thread_([this, path = std::move(path)] {
          std::unique_lock lock(mutex_);
          if (released_.wait_for(lock, std::chrono::milliseconds(kHangGuardMs), [this] { return done_; })) return;
          fired_ = true;
          do {
            // Read and write: never blocks, and lets a blocked reader go.
            if (const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
          } while (!released_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }));
        }) {}
  ~PipeHangGuard() { release(); }
  PipeHangGuard(const PipeHangGuard&) = delete;
  PipeHangGuard& operator=(const PipeHangGuard&) = delete;

  // Stands the guard down; whether it had to free a waiting reader.
  bool release() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;  // last: it starts once the members it uses are made
};

QByteArray sjis(const char16_t* text) { return *cp932::encode(QString::fromUtf16(text)); }

// Every entry under the folder with its bytes, names as raw bytes.
QMap<QByteArray, QByteArray> folderContents(const QString& folder) {
  QMap<QByteArray, QByteArray> contents;
  QDirIterator it(folder, QDir::Files | QDir::Hidden);
  while (it.hasNext()) {
    const QString path = it.next();
    contents[QFile::encodeName(it.fileName())] = readAll(path);
  }
  return contents;
}

}  // namespace

TEST(MainWindowForeignFiles, EachFileLoadsShowingWhatItHoldsAndWarnsOfWhatItCannot) {
  struct Case {
    const char* what;
    QByteArray name;  // the name's bytes in the folder
    QString listed;   // as the file list shows it
    QByteArray content;
    QString firstLine;
    QString warning;  // the message after the load; empty: none
  };
  const QByteArray good = sampleExerciseBytes();
  const QString title = QStringLiteral("三年生　漢字テスト（１）");
  const QString text = cp932::decode(good);
  const QByteArray rest = good.mid(good.indexOf('\n') + 1);
  const Case cases[] = {
      {"code page 932", "good.dat", QStringLiteral("good.dat"), good, title, {}},
      {"UTF-8", "u.dat", QStringLiteral("u.dat"), text.toUtf8(), title, {}},
      {"UTF-8 with BOM", "ub.dat", QStringLiteral("ub.dat"), "\xEF\xBB\xBF" + text.toUtf8(), title, {}},
      {"UTF-16 BE with BOM", "w.dat", QStringLiteral("w.dat"),
       QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringEncoder::Utf16BE)(text), title, {}},
      {"unreadable bytes", "bad.dat", QStringLiteral("bad.dat"), "A\x80" "B\x82\r\n" + rest,
       QStringLiteral("A〓B〓"),
       QStringLiteral("「bad.dat」には、読めないバイトまたは制御文字が 2 か所あります（1 行目 2 文字目、1 行目 4 文字目）。"
                      "その文字は「〓」として表示・印刷されます。")},
      {"a bell and a colour code", "esc.dat", QStringLiteral("esc.dat"), "\x07\x1B[1mX\r\n" + rest,
       QStringLiteral("〓〓[1mX"), QStringLiteral("（1 行目 1 文字目、1 行目 2 文字目）")},
      {"UTF-8 with a stray byte", "us.dat", QStringLiteral("us.dat"), "\xFF" + text.toUtf8(),
       QStringLiteral("〓") + title, QStringLiteral("が 1 か所あります（1 行目 1 文字目）")},
      {"a Shift_JIS name", sjis(u"漢字テスト.dat"), QStringLiteral("漢字テスト.dat"), good, title, {}},
      {"a name in neither encoding", "x\xFF.dat", QStringLiteral("x\\xFF.dat"), good, title, {}},
  };
  for (const Case& c : cases) {
    WindowFixture f;
    ASSERT_TRUE(f.window->load());
    const QByteArray path = QFile::encodeName(f.folder()) + '/' + c.name;
    FILE* out = std::fopen(path.constData(), "wb");
    ASSERT_TRUE(out) << c.what;
    std::fwrite(c.content.constData(), 1, size_t(c.content.size()), out);
    std::fclose(out);
    auto* files = f.window->findChild<FileList*>(QStringLiteral("File1"));
    files->refresh();
    ASSERT_EQ(files->fileNames().size(), 1) << c.what;
    EXPECT_EQ(files->model()->index(0, 0).data(Qt::DisplayRole).toString(), c.listed) << c.what;
    const auto before = folderContents(f.folder());

    ASSERT_TRUE(files->selectFile(files->fileNames().first())) << c.what;
    const QString shown = f.window->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText();
    EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0), c.firstLine) << c.what;
    EXPECT_EQ(f.window->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), c.listed) << c.what;
    EXPECT_EQ(f.window->findChild<PanelStatusBar*>(QStringLiteral("StatusBar1"))->panelText(1),
              f.folder() + QLatin1Char('/') + c.listed)
        << c.what;
    if (c.warning.isEmpty()) {
      EXPECT_TRUE(f.messages.shown.empty()) << c.what << ": " << f.messages.shown.front().text.toStdString();
    } else {
      ASSERT_EQ(f.messages.shown.size(), 1u) << c.what;
      EXPECT_TRUE(f.messages.shown[0].text.contains(c.warning)) << c.what << ": " << f.messages.shown[0].text.toStdString();
    }
    // Only the working copy is new: the file's bytes, each line ended, and one more line end.
    auto after = folderContents(f.folder());
    EXPECT_FALSE(after.take(QByteArray(kWorkingCopyName)).isEmpty()) << c.what;
    EXPECT_EQ(after, before) << c.what;
    ::unlink(path.constData());  // QTemporaryDir cannot name a file whose name is not UTF-8
  }
}

// A named pipe called "x.dat" is no exercise file: loading it says so at
// once instead of waiting for a writer, and writes no working copy.
TEST(MainWindowForeignFiles, APipeNamedLikeASetIsRefusedAtOnce) {
  WindowFixture f;
  ASSERT_TRUE(f.window->load());
  const QByteArray pipe = QFile::encodeName(f.folder()) + "/pipe.dat";
  ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
  PipeHangGuard guard(pipe);
  f.window->loadSelectedFile(QStringLiteral("pipe.dat"));
  ASSERT_FALSE(guard.release()) << "loading waited for a writer to the pipe";
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("「pipe.dat」"))) << f.messages.shown[0].text.toStdString();
  EXPECT_TRUE(f.messages.shown[0].detail.contains(QStringLiteral("pipe.dat」は名前付きパイプです")))
      << f.messages.shown[0].detail.toStdString();
  EXPECT_FALSE(QFile::exists(f.folder() + QLatin1Char('/') + QString::fromLatin1(kWorkingCopyName)));
}

// A folder unzipped from a Windows archive has a Shift_JIS name too: the tree
// shows it as the user knows it, opens it, and its files load and print.
TEST(MainWindowForeignFiles, AFolderNamedInShiftJisOpensAndItsFilesLoad) {
  WindowFixture f;
  ASSERT_TRUE(f.window->load());
  const QByteArray folderBytes = QFile::encodeName(f.folder()) + '/' + sjis(u"三年生");
  ASSERT_EQ(::mkdir(folderBytes.constData(), 0755), 0);
  const QByteArray fileBytes = folderBytes + "/good.dat";
  {
    FILE* out = std::fopen(fileBytes.constData(), "wb");
    ASSERT_TRUE(out);
    const QByteArray good = sampleExerciseBytes();
    std::fwrite(good.constData(), 1, size_t(good.size()), out);
    std::fclose(out);
  }
  const QString folder = decodeFileName(folderBytes);

  auto* tree = f.window->findChild<FolderTree*>(QStringLiteral("Dir1"));
  ASSERT_TRUE(tree->setPath(folder));
  EXPECT_EQ(tree->path(), folder);
  EXPECT_EQ(tree->currentIndex().data(Qt::DisplayRole).toString(), QStringLiteral("三年生"));
  auto* files = f.window->findChild<FileList*>(QStringLiteral("File1"));
  ASSERT_EQ(files->fileNames(), QStringList{QStringLiteral("good.dat")});
  ASSERT_TRUE(files->selectFile(QStringLiteral("good.dat")));
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front().text.toStdString();
  EXPECT_EQ(f.window->findChild<PanelStatusBar*>(QStringLiteral("StatusBar1"))->panelText(1),
            f.folder() + QStringLiteral("/三年生/good.dat"));
  // The working copy went beside the file, into the folder of that name.
  const QByteArray workingCopy = folderBytes + '/' + kWorkingCopyName;
  EXPECT_EQ(::access(workingCopy.constData(), R_OK), 0);
  // Save as PDF offers the file's own folder, which exists under its bytes.
  f.window->savePdfCommand();  // the file dialog is cancelled
  ASSERT_EQ(f.pdfPathsOffered.size(), 1);
  EXPECT_EQ(encodeFileName(f.pdfPathsOffered[0]), folderBytes + "/good.pdf");
  EXPECT_TRUE(isFolder(QFileInfo(f.pdfPathsOffered[0]).path()));

  ::unlink(workingCopy.constData());  // QTemporaryDir cannot name a folder whose name is not UTF-8
  ::unlink(fileBytes.constData());
  ::rmdir(folderBytes.constData());
}
