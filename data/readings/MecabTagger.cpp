#include "data/readings/MecabTagger.h"

#include "data/readings/DictionaryFile.h"
#include "data/readings/Kana.h"

#include <QFile>
#include <QFileInfo>

#include <mecab.h>

namespace quillet {

struct MecabTagger::Handle {
  mecab_t* mecab = nullptr;
  ~Handle() {
    if (mecab) mecab_destroy(mecab);
  }
};

QString mecabDictionaryPath() {
  const QString fromEnvironment = qEnvironmentVariable("QUILLET_MECAB_DIC");
  return fromEnvironment.isEmpty() ? QStringLiteral("/var/lib/mecab/dic/ipadic-utf8") : fromEnvironment;
}

std::unique_ptr<MecabTagger> MecabTagger::open(QString* error) {
  const QString folder = mecabDictionaryPath();
  // The dictionary is named outright rather than through /etc/mecabrc, which
  // may point at a dictionary in another encoding (mecab-ipadic is EUC-JP).
  if (!QFileInfo::exists(folder + QStringLiteral("/sys.dic"))) {
    *error = QStringLiteral("単語の読みの辞書「%1」がありません。Debian のパッケージ mecab-ipadic-utf8 "
                            "を入れてください。")
                 .arg(folder);
    return nullptr;
  }
  // MeCab opens its files itself and would wait on a named pipe or map a
  // device without end.
  for (const char* name : {"dicrc", "sys.dic", "unk.dic", "matrix.bin", "matrix.def", "char.bin"}) {
    const QString file = folder + QLatin1Char('/') + QLatin1String(name);
    if (QString whyNot; !isRegularOrMissing(file, &whyNot)) {
      *error = QStringLiteral("単語の読みの辞書「%1」を開けません（%2）。Debian のパッケージ "
                              "mecab-ipadic-utf8 を入れ直してください。")
                   .arg(file, whyNot);
      return nullptr;
    }
  }
  // No settings file: everything needed is on this line.
  const QByteArray arguments = "-r /dev/null -d " + QFile::encodeName(folder);
  auto handle = std::make_unique<Handle>();
  handle->mecab = mecab_new2(arguments.constData());
  if (!handle->mecab) {
    *error = QStringLiteral("単語の読みの辞書「%1」を開けません（%2）。Debian のパッケージ "
                            "mecab-ipadic-utf8 を入れ直してください。")
                 .arg(folder, QString::fromLocal8Bit(mecab_strerror(nullptr)));
    return nullptr;
  }
  return std::unique_ptr<MecabTagger>(new MecabTagger(std::move(handle)));
}

MecabTagger::MecabTagger(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
MecabTagger::~MecabTagger() = default;

std::vector<Morpheme> MecabTagger::analyse(const QString& text) const {
  std::vector<Morpheme> words;
  const QByteArray utf8 = text.toUtf8();
  const mecab_node_t* node = mecab_sparse_tonode2(handle_->mecab, utf8.constData(), size_t(utf8.size()));
  // The nodes give byte places in utf8; words carry code points of text.
  qsizetype byteAt = 0;
  int codePointAt = 0;
  auto advanceTo = [&](qsizetype byte) {
    for (; byteAt < byte; ++byteAt)
      if ((uchar(utf8[byteAt]) & 0xC0) != 0x80) ++codePointAt;
  };
  for (; node; node = node->next) {
    if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE || node->length == 0) continue;
    Morpheme word;
    advanceTo(node->surface - utf8.constData());
    word.start = codePointAt;
    advanceTo(byteAt + node->length);
    word.end = codePointAt;
    word.surface = QString::fromUtf8(node->surface, node->length);
    // 品詞,細分類1,細分類2,細分類3,活用型,活用形,原形,読み,発音
    const QStringList features = QString::fromUtf8(node->feature).split(u',');
    word.partOfSpeech = features.value(0);
    word.subclass1 = features.value(1);
    word.subclass2 = features.value(2);
    const QString reading = features.value(7);
    if (node->stat != MECAB_UNK_NODE && reading != u"*") word.reading = toHiragana(reading);
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace quillet
