#include "data/WordBank.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillet {
namespace {

const QString kSideLineOpen = QStringLiteral("［＃傍線］");
const QString kSideLineClose = QStringLiteral("［＃傍線終わり］");
const QChar kAskOpen = u'〔';
const QChar kAskClose = u'〕';

// A bank file is a few hundred kilobytes; a bound keeps a wrong file from filling the memory.
constexpr qint64 kMaxFileBytes = 8 << 20;

std::optional<BankItemKind> kindNamed(const QString& name) {
  if (name == u"read") return BankItemKind::Read;
  if (name == u"write") return BankItemKind::Write;
  if (name == u"okurigana") return BankItemKind::Okurigana;
  return std::nullopt;
}

int codePoints(QStringView text) { return int(text.toUcs4().size()); }

// The question's one mark of its kind, or an empty message: a reading item has
// one side-lined word and no 〔〕, a writing item one 〔〕 and no side line.
QString shapeError(const BankItem& item) {
  const QString& q = item.question;
  if (item.kind == BankItemKind::Read) {
    const qsizetype open = q.indexOf(kSideLineOpen);
    const qsizetype close = q.indexOf(kSideLineClose);
    if (q.count(kSideLineOpen) != 1 || q.count(kSideLineClose) != 1 || close < open ||
        q.contains(kAskOpen) || q.contains(kAskClose))
      return QStringLiteral("読みの問題には傍線の語が一つだけ要ります");
    if (close == open + kSideLineOpen.size()) return QStringLiteral("傍線の語が空です");
    return {};
  }
  const qsizetype open = q.indexOf(kAskOpen);
  const qsizetype close = q.indexOf(kAskClose);
  if (q.count(kAskOpen) != 1 || q.count(kAskClose) != 1 || close < open + 2 || q.contains(kSideLineOpen))
    return QStringLiteral("書きの問題には〔かな〕が一つだけ要ります");
  return {};
}

}  // namespace

QString BankItem::testedWord() const {
  if (kind != BankItemKind::Read) return answer;
  const qsizetype open = question.indexOf(kSideLineOpen) + kSideLineOpen.size();
  return question.mid(open, question.indexOf(kSideLineClose) - open);
}

QString BankItem::askedKana() const {
  if (kind == BankItemKind::Read) return answer;
  const qsizetype open = question.indexOf(kAskOpen) + 1;
  return question.mid(open, question.indexOf(kAskClose) - open);
}

QString BankItem::answeredSentence() const {
  if (kind == BankItemKind::Read) {
    QString plain = question;
    return plain.remove(kSideLineOpen).remove(kSideLineClose);
  }
  const qsizetype open = question.indexOf(kAskOpen);
  const qsizetype close = question.indexOf(kAskClose);
  return question.left(open) + answer + question.mid(close + 1);
}

int BankItem::testedWordStart() const {
  const qsizetype open = question.indexOf(kind == BankItemKind::Read ? kSideLineOpen : QString(kAskOpen));
  return codePoints(QStringView(question).left(open));
}

int BankItem::printedLength() const {
  QString printed = question;
  return codePoints(printed.remove(kSideLineOpen).remove(kSideLineClose));
}

WordBankFile readWordBankFile(const QString& path) {
  WordBankFile result;
  QFile file(path);
  const QFileInfo info(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
    result.errors << QStringLiteral("単語帳のファイル「%1」を読めません。").arg(path);
    return result;
  }
  const QByteArray bytes = file.readAll();
  QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() != bytes) {
    result.errors << QStringLiteral("単語帳のファイル「%1」が UTF-8 ではありません。").arg(path);
    return result;
  }
  const QStringList lines = text.split(u'\n');
  if (lines.value(0) != QLatin1StringView(kWordBankHeader))
    result.errors << QStringLiteral("%1:1: 見出しの行は「%2」です。").arg(path, QString::fromLatin1(kWordBankHeader));
  for (int n = 1; n < lines.size(); ++n) {
    const QString& line = lines[n];
    if (line.trimmed().isEmpty()) continue;
    auto error = [&](const QString& why) { result.errors << QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(why); };
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 6) {
      error(QStringLiteral("欄が %1 個あります（6 個のはずです）").arg(fields.size()));
      continue;
    }
    const auto kind = kindNamed(fields[1]);
    const QList<uint> kanji = fields[0].toUcs4();
    if (kanji.size() != 1 || !kind) {
      error(QStringLiteral("漢字か種類（read, write, okurigana）が違います"));
      continue;
    }
    BankItem item{char32_t(kanji[0]), *kind, fields[2], fields[3], fields[4], fields[5], n + 1};
    if (const QString why = shapeError(item); !why.isEmpty()) {
      error(why);
      continue;
    }
    result.items.push_back(std::move(item));
  }
  return result;
}

QString wordBankFolder() {
  if (const QString named = qEnvironmentVariable("QUILLET_WORD_BANK"); !named.isEmpty()) return named;
  if (QCoreApplication::instance()) {
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/quillet/wordbank"));
    if (QFileInfo(installed).isDir()) return installed;
  }
  return QStringLiteral(QUILLET_WORD_BANK_SOURCE);
}

QString wordBankPath(int grade) { return wordBankFolder() + QStringLiteral("/grade%1.tsv").arg(grade); }

QStringList wordBankListFile(const QString& name, QString* error) {
  const QString path = wordBankFolder() + u'/' + name;
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
    *error = QStringLiteral("単語帳のファイル「%1」を読めません。").arg(path);
    return {};
  }
  QStringList lines;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    lines << line;
  }
  return lines;
}

}  // namespace quillet
