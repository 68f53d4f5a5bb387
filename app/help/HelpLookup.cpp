#include "app/help/HelpLookup.h"

#include "app/ui/UserMessages.h"
#include "app/help/ChmArchive.h"
#include "app/help/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quillet {

QStringList helpFileCandidates(const QString& name) {
  if (name.isEmpty()) return {};
  if (name.contains(QLatin1Char('/'))) return {name};
  QStringList candidates{QDir::current().filePath(name)};
  const QString programFolder = QCoreApplication::applicationDirPath();
  if (!programFolder.isEmpty()) {
    const QDir dir(programFolder);
    for (const char* relative : {".", "../share/quillet", ".."})
      candidates.append(QDir::cleanPath(dir.filePath(QString::fromLatin1(relative) + u'/' + name)));
  }
  candidates.removeDuplicates();
  return candidates;
}

QString findHelpFile(const QString& name) {
  for (const QString& candidate : helpFileCandidates(name)) {
    const QFileInfo info(candidate);
    if (info.isFile()) return candidate;
  }
  return QString();
}

HelpWindow* showHelpFile(QWidget* owner, const QString& name, UserMessages& messages) {
  const QString path = findHelpFile(name);
  if (path.isEmpty()) {
    messages.tell(owner, QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(name), MessageIcon::Information,
                  QString(), helpFileCandidates(name).join(u'\n'));
    return nullptr;
  }
  QString error;
  std::unique_ptr<ChmArchive> archive = ChmArchive::open(path, &error);
  if (!archive) {
    messages.tell(owner, QStringLiteral("ヘルプ「%1」を表示できません。").arg(name), MessageIcon::Warning, QString(),
                  error);
    return nullptr;
  }
  // One viewer per owner: a second help command replaces the open one with
  // a fresh viewer at the default topic.
  if (owner) {
    for (HelpWindow* open : owner->findChildren<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) open->close();
  }
  auto* window = new HelpWindow(std::move(archive), owner);
  // A little below and right of the window that asked for it, on its screen.
  if (owner && owner->isVisible()) {
    QRect place(owner->frameGeometry().topLeft() + QPoint(40, 40), window->size());
    if (const QScreen* screen = owner->screen()) {
      const QRect free = screen->availableGeometry();
      place.moveRight(std::min(place.right(), free.right()));
      place.moveBottom(std::min(place.bottom(), free.bottom()));
      place.moveLeft(std::max(place.left(), free.left()));
      place.moveTop(std::max(place.top(), free.top()));
    }
    window->move(place.topLeft());
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace quillet
