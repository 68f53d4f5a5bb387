// The help viewer: reading a compiled help file, its contents and pages,
// following links, and finding the help file.

#include "MainWindowTestSupport.h"

#include "app/help/ChmArchive.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpContents.h"
#include "app/help/HelpLookup.h"
#include "app/help/HelpWindow.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Compiles the help sources of this tree into a temporary folder, so the
// tests read the real help whatever has been built. Without chmcmd there is
// nothing to compile with; a chmcmd that is there but fails is a fault, told
// with what it said.
class CompiledHelp {
 public:
  CompiledHelp() {
    chmcmd_ = QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
    if (chmcmd_.isEmpty()) return;
    if (!dir_.isValid()) {
      error_ = "cannot make a temporary folder: " + dir_.errorString().toStdString();
      return;
    }
    const QString stage = dir_.filePath(QStringLiteral("help"));
    QProcess copy;
    copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(QUILLET_SOURCE_DIR "/help"), stage});
    if (!copy.waitForFinished(30000) || copy.exitCode() != 0) {
      error_ = "cannot copy the help sources: " + QString::fromLocal8Bit(copy.readAllStandardError()).toStdString();
      return;
    }
    QProcess compile;
    compile.setWorkingDirectory(stage);
    compile.setProcessChannelMode(QProcess::MergedChannels);
    compile.start(chmcmd_, {QStringLiteral("--verbosity"), QStringLiteral("0"), QStringLiteral("quillet.hhp")});
    const bool finished = compile.waitForFinished(120000);
    const QString out = stage + QStringLiteral("/quillet.chm");
    if (finished && compile.exitCode() == 0 && QFileInfo::exists(out)) {
      path_ = out;
      return;
    }
    error_ = (finished ? "chmcmd wrote no quillet.chm (exit status " + std::to_string(compile.exitCode()) + "): "
                       : std::string("chmcmd did not finish within two minutes: ")) +
             QString::fromLocal8Bit(compile.readAll()).toStdString();
  }
  bool installed() const { return !chmcmd_.isEmpty(); }
  QString path() const { return path_; }
  std::string error() const { return error_; }

 private:
  QTemporaryDir dir_;
  QString chmcmd_;
  QString path_;
  std::string error_;
};

// Where the browser is: "chm:/index.html".
std::string shown(const HelpBrowser* browser) {
  const QUrl source = browser->source();
  return (source.scheme() + u':' + source.path()).toStdString();
}

const CompiledHelp& compiledHelpFile() {
  static const CompiledHelp help;
  return help;
}

const QString& compiledHelp() {
  static const QString path = compiledHelpFile().path();
  return path;
}

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    if (!compiledHelpFile().installed()) GTEST_SKIP() << "chmcmd (fp-utils) is not installed";
    ASSERT_FALSE(compiledHelp().isEmpty()) << compiledHelpFile().error();
  }
};

}  // namespace

TEST_F(HelpViewerTest, ArchiveHasTheHelpsTopicTitleContentsAndPictures) {
  QString error;
  std::unique_ptr<ChmArchive> archive = ChmArchive::open(compiledHelp(), &error);
  ASSERT_TRUE(archive) << error.toStdString();
  EXPECT_EQ(archive->defaultTopic(), QStringLiteral("/index.html"));
  EXPECT_EQ(archive->title(), QStringLiteral("クイレットのヘルプ"));
  EXPECT_EQ(archive->contentsPath(), QStringLiteral("/toc.hhc"));
  const QStringList files = archive->files();
  for (const char* page : {"/index.html", "/datafile.html", "/templates.html", "/extras.html", "/shuffle.html",
                           "/editor.html", "/markup.html", "/printing.html", "/messages.html", "/sets.html", "/images/template8.png",
                           "/images/readwrite-low.png"})
    EXPECT_TRUE(files.contains(QString::fromLatin1(page))) << page;
  EXPECT_TRUE(archive->read(QStringLiteral("/INDEX.HTML")).has_value());  // letter case ignored
  EXPECT_FALSE(archive->read(QStringLiteral("/missing.html")).has_value());
}

TEST_F(HelpViewerTest, ViewerOpensAtTheDefaultTopicWithItsContents) {
  std::unique_ptr<ChmArchive> archive = ChmArchive::open(compiledHelp(), nullptr);
  ASSERT_TRUE(archive);
  HelpWindow window(std::move(archive));
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  HelpBrowser* browser = window.browser();
  EXPECT_EQ(shown(browser), "chm:/index.html");
  EXPECT_EQ(browser->documentTitle(), QStringLiteral("クイレットのヘルプ"));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("漢字データ")));
  // The table of contents: top entries, with the templates below theirs.
  QTreeWidget* contents = window.contents();
  ASSERT_EQ(contents->topLevelItemCount(), 11);
  EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("クイレットのヘルプ"));
  EXPECT_EQ(contents->topLevelItem(2)->text(0), QStringLiteral("用紙の種類"));
  EXPECT_EQ(contents->topLevelItem(2)->childCount(), 9);
  EXPECT_EQ(contents->topLevelItem(2)->child(8)->text(0), QStringLiteral("高学年用紙３（１枚で２回テスト）"));
  EXPECT_EQ(contents->topLevelItem(7)->text(0), QStringLiteral("学年と未習の漢字"));
}

TEST_F(HelpViewerTest, LinksContentsAndPicturesAreReadFromTheHelpFile) {
  HelpWindow window(ChmArchive::open(compiledHelp(), nullptr));
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  HelpBrowser* browser = window.browser();
  // A link of the page, as a click reports it.
  Q_EMIT browser->anchorClicked(browser->source().resolved(QUrl(QStringLiteral("editor.html"))));
  EXPECT_EQ(shown(browser), "chm:/editor.html");
  EXPECT_EQ(browser->documentTitle(), QStringLiteral("データ編集画面"));
  EXPECT_TRUE(browser->isBackwardAvailable());
  browser->backward();
  EXPECT_EQ(shown(browser), "chm:/index.html");

  // An entry of the contents opens its page.
  QTreeWidgetItem* templates = window.contents()->topLevelItem(2);
  Q_EMIT window.contents()->itemActivated(templates->child(3), 0);
  EXPECT_EQ(browser->source().path(), QStringLiteral("/templates.html"));
  EXPECT_EQ(browser->source().fragment(), QStringLiteral("t3"));
  EXPECT_EQ(window.contents()->currentItem(), templates->child(3));
  Q_EMIT browser->anchorClicked(browser->source().resolved(QUrl(QStringLiteral("shuffle.html"))));
  EXPECT_EQ(window.contents()->currentItem()->text(0), QStringLiteral("問題の並べ替え"));

  // The page's pictures come from the help file.
  const QVariant picture =
      browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chm:///images/template3.png")));
  const QImage image = QImage::fromData(picture.toByteArray());
  EXPECT_FALSE(image.isNull());
  EXPECT_GT(image.width(), image.height());  // turned as the sheet is read
  // Nothing from outside the help file is loaded into a page.
  EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource,
                                     QUrl::fromLocalFile(QStringLiteral(QUILLET_SOURCE_DIR "/help/images/template3.png")))
                   .isValid());
}

TEST(HelpContents, NestedListsBecomeNestedTopics) {
  const QString hhc = QStringLiteral(
      "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A\">"
      "<param name=\"Local\" value=\"a.html\"></object>"
      "<UL><LI><OBJECT type=\"text/sitemap\"><PARAM NAME=\"Name\" VALUE=\"A &amp; 1\">"
      "<PARAM NAME=\"Local\" VALUE=\"a.html#one\"></OBJECT></UL>"
      "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"B\"></object></ul>");
  const QList<HelpTopic> topics = parseHelpContents(hhc);
  ASSERT_EQ(topics.size(), 2);
  EXPECT_EQ(topics[0].name, QStringLiteral("A"));
  EXPECT_EQ(topics[0].page, QStringLiteral("/a.html"));
  ASSERT_EQ(topics[0].children.size(), 1);
  EXPECT_EQ(topics[0].children[0].name, QStringLiteral("A & 1"));
  EXPECT_EQ(topics[0].children[0].page, QStringLiteral("/a.html#one"));
  EXPECT_EQ(topics[1].name, QStringLiteral("B"));
  EXPECT_TRUE(topics[1].page.isEmpty());
  EXPECT_TRUE(parseHelpContents(QStringLiteral("<ul><li><object><param name=")).isEmpty());
}

TEST(HelpLookup, CurrentFolderFirstThenTheProgramsFolders) {
  ensureWidgetApplication();
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const QString programFolder = QCoreApplication::applicationDirPath();
  const QStringList candidates = helpFileCandidates(QStringLiteral("quillet.chm"));
  EXPECT_EQ(candidates,
            (QStringList{QDir::current().filePath(QStringLiteral("quillet.chm")),
                         programFolder + QStringLiteral("/quillet.chm"),
                         QDir::cleanPath(programFolder + QStringLiteral("/../share/quillet/quillet.chm")),
                         QDir::cleanPath(programFolder + QStringLiteral("/../quillet.chm"))}));
  // Without one in the current folder, the first installed one is taken.
  QString firstInstalled;
  for (const QString& c : candidates.mid(1))
    if (firstInstalled.isEmpty() && QFileInfo(c).isFile()) firstInstalled = c;
  EXPECT_EQ(findHelpFile(QStringLiteral("quillet.chm")), firstInstalled);
  writeAll(dir.filePath(QStringLiteral("quillet.chm")), "x");
  EXPECT_EQ(findHelpFile(QStringLiteral("quillet.chm")), candidates[0]);
  QDir::setCurrent(previous);
}

TEST(HelpLookup, MissingOrDamagedHelpFileIsReported) {
  ensureWidgetApplication();
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  RecordingMessages messages;
  QWidget owner;
  EXPECT_EQ(showHelpFile(&owner, QStringLiteral("nosuch-help.chm"), messages), nullptr);
  writeAll(dir.filePath(QStringLiteral("broken.chm")), "this is not a help file");
  EXPECT_EQ(showHelpFile(&owner, QStringLiteral("broken.chm"), messages), nullptr);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("ヘルプファイル「nosuch-help.chm」が見つかりません。"));
  EXPECT_EQ(messages.shown[1].text, QStringLiteral("ヘルプ「broken.chm」を表示できません。"));
  EXPECT_TRUE(owner.findChildren<HelpWindow*>().isEmpty());
  QDir::setCurrent(previous);
}

TEST_F(HelpViewerTest, HelpCommandOpensOneViewerAtTheDefaultTopic) {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  ASSERT_TRUE(QFile::copy(compiledHelp(), dir.filePath(QStringLiteral("quillet.chm"))));
  RecordingMessages messages;
  QWidget owner;
  owner.show();
  HelpWindow* first = showHelpFile(&owner, QStringLiteral("quillet.chm"), messages);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->objectName(), QStringLiteral("helpViewer"));
  EXPECT_EQ(shown(first->browser()), "chm:/index.html");
  HelpWindow* second = showHelpFile(&owner, QStringLiteral("quillet.chm"), messages);
  ASSERT_TRUE(second);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(owner.findChildren<HelpWindow*>(), QList<HelpWindow*>{second});
  EXPECT_TRUE(messages.shown.empty());
  QDir::setCurrent(previous);
}
