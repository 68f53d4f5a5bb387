#include "support/TestSupport.h"

#include "data/Cp932.h"

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quillet::test {

QByteArray sampleExerciseBytes() {
  const char16_t* lines[] = {
      u"三年生　漢字テスト（１）", u"第１回", u"──の漢字の読みを書きましょう。",
      u"学校へ行く。", u"花が咲く。", u"（かんじ）を書く。", u"川で泳ぐ。", u"本を読む。",
      u"空が青い。", u"大きな木。", u"早く起きる。", u"友だちと遊ぶ。", u"山に登る。",
      u"がっこう", u"はな", u"漢字", u"かわ", u"ほん", u"そら", u"おお", u"はや", u"とも", u"やま"};
  QByteArray out;
  for (const char16_t* line : lines) {
    out += *cp932::encode(QString::fromUtf16(line));
    out += "\r\n";
  }
  return out;
}

QByteArray numberedLines(int count) {
  QByteArray out;
  for (int i = 1; i <= count; ++i) out += "L" + QByteArray::number(i) + "\r\n";
  return out;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error("cannot write " + path.toStdString());
  f.write(bytes);
}

}  // namespace quillet::test

namespace quillet::test {

std::vector<TextOp> textsOf(const Page& page) {
  std::vector<TextOp> out;
  for (const DrawOp& op : page.ops)
    if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(*t);
  return out;
}

std::vector<LineOp> linesOf(const Page& page) {
  std::vector<LineOp> out;
  for (const DrawOp& op : page.ops)
    if (const auto* l = std::get_if<LineOp>(&op)) out.push_back(*l);
  return out;
}

const TextOp* findText(const Page& page, const QString& text) {
  for (const DrawOp& op : page.ops)
    if (const auto* t = std::get_if<TextOp>(&op); t && t->text == text) return t;
  return nullptr;
}

QString recordedOps(const std::vector<Document>& documents) {
  QString out;
  QTextStream s(&out);
  s.setRealNumberPrecision(17);
  for (const Document& d : documents) {
    s << "document " << d.title << " copies " << d.copies << " orientation " << d.orientation << " paper "
      << int(d.paper) << '\n';
    for (const Page& page : d.pages) {
      s << "page\n";
      for (const DrawOp& op : page.ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
          s << "text " << t->x << ' ' << t->y << ' ' << t->text << " font " << t->font.name << ' ' << t->font.sizePt
            << ' ' << t->font.bold << t->font.italic << t->font.strikethru << t->font.underline << " colour "
            << t->color << " pitch " << t->pitch << " line " << t->line << " rubyEnd " << t->rubyEnd;
          for (const TextMark& m : t->marks) s << " mark " << int(m.kind) << ' ' << m.start << ' ' << m.end << ' ' << m.ruby;
          s << '\n';
        } else if (const auto* l = std::get_if<LineOp>(&op)) {
          s << "line " << l->x1 << ' ' << l->y1 << ' ' << l->x2 << ' ' << l->y2 << " colour " << l->color << " width "
            << l->width << " style " << l->style << " box " << l->box << '\n';
        }
      }
    }
  }
  return out;
}

}  // namespace quillet::test

#include <QDir>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quillet::test {

SmallDisk::SmallDisk(int kibibytes) {
  path_ = QDir::tempPath() + QStringLiteral("/quillet-smalldisk-%1-%2").arg(::getpid()).arg(quintptr(this));
  QDir().mkpath(path_);
  const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0755";
  if (::geteuid() != 0) {
    reason_ = QStringLiteral("mounting a small tmpfs needs root");
  } else if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options.constData()) != 0) {
    reason_ = QStringLiteral("cannot mount a tmpfs here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
  } else {
    mounted_ = true;
  }
}

SmallDisk::~SmallDisk() {
  if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
  QDir().rmdir(path_);
}

bool SmallDisk::makeReadOnly() {
  return mounted_ && ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void SmallDisk::fill(qint64 leave) {
  QFile padding(path_ + QStringLiteral("/padding"));
  padding.open(QIODevice::WriteOnly | QIODevice::Append);
  const QByteArray block(1024, 'x');
  for (;;) {
    struct statvfs st {};
    ::statvfs(QFile::encodeName(path_).constData(), &st);
    const qint64 free = qint64(st.f_bavail) * qint64(st.f_frsize);
    if (free <= leave) break;
    const qint64 chunk = std::min<qint64>(block.size(), free - leave);
    if (padding.write(block.constData(), chunk) != chunk || !padding.flush()) break;
  }
}

}  // namespace quillet::test
