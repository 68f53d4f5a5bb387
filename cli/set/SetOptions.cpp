#include "cli/set/SetOptions.h"

#include "data/GradeTable.h"

namespace quillet {

QString setUsage() {
  return QStringLiteral(
      "使い方: quillet-set check --grade N データファイル...\n"
      "        quillet-set ruby --grade N -o 出力.dat データファイル\n"
      "漢字の練習データ（*.dat, *.txt）を、問題用紙にする前に\n"
      "学年別漢字配当表（2020 年度から）で確かめます。\n"
      "\n"
      "check は、N 年までに習わない漢字のうち、ルビの付いて\n"
      "いないものを一つずつ、ファイル、行、問題の番号、その\n"
      "漢字を習う学年とともに示します（例: a.dat:6: 問 3: 「駅」は 3 年）。\n"
      "配当表にない漢字は、小学校では習わない漢字として示します。\n"
      "終了コードは、そのような漢字がなければ 0、あれば 1、\n"
      "ファイルを読めなければ 2 です。\n"
      "\n"
      "ruby は、同じ漢字にふりがなを付けた新しいデータを\n"
      "出力.dat に、元のファイルと同じ文字コードで書きます。\n"
      "読みは、文の中の単語の読み（MeCab と IPA 辞書）と、\n"
      "漢字ごとの読み（KANJIDIC2）から決めます: 漢字ごとに\n"
      "分けられる語は ｜電《でん》｜車《しゃ》、分けられない語や\n"
      "熟字訓は 今日《きょう》 のように語全体に付けます。\n"
      "数と助数詞（三本、二十日）や、二つの辞書の読みが合わない\n"
      "漢字には付けず、そう知らせます。元のファイルには書きません。\n"
      "Debian のパッケージ mecab-ipadic-utf8 と kanjidic-xml が\n"
      "必要です（check には要りません）。\n"
      "\n"
      "オプション:\n"
      "  --grade N             学年 1〜6\n"
      "  -o, --output PATH     ruby の書き出すファイル\n"
      "  -h, --help            この説明を表示して終わる\n"
      "  --version             版を表示して終わる\n"
      "\n"
      "例:\n"
      "  quillet-set check --grade 2 *.dat\n"
      "\n"
      "  quillet-set ruby --grade 2 -o 2年用.dat テスト.dat\n"
      "\n"
      "漢字の読みは KANJIDIC2 と、単語の読みは IPA 辞書によります。\n"
      "KANJIDIC2 と EDICT は Electronic Dictionary Research and\n"
      "Development Group の著作物で、CC BY-SA 3.0 で使っています。\n");
}

QString setVersion() { return QStringLiteral("quillet-set " QUILLET_VERSION); }

std::optional<SetOptions> parseSetOptions(const QStringList& arguments, QString* error) {
  SetOptions options;
  auto fail = [&](const QString& message) {
    *error = message;
    return std::nullopt;
  };
  QStringList positional;
  bool gradeGiven = false;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    QString value;
    auto takeValue = [&](const QString& name) {
      if (arg.startsWith(name + u'=')) {
        value = arg.mid(name.size() + 1);
        return true;
      }
      if (i + 1 >= arguments.size()) return false;
      value = arguments[++i];
      return true;
    };
    if (arg == u"-h" || arg == u"--help") {
      options.help = true;
    } else if (arg == u"--version") {
      options.version = true;
    } else if (arg == u"--grade" || arg.startsWith(u"--grade=")) {
      if (!takeValue(QStringLiteral("--grade"))) return fail(QStringLiteral("--grade の後に学年がありません。"));
      bool ok = false;
      options.grade = value.toInt(&ok);
      if (!ok || options.grade < kFirstGrade || options.grade > kLastGrade)
        return fail(QStringLiteral("学年「%1」は 1〜6 ではありません。").arg(value));
      gradeGiven = true;
    } else if (arg == u"-o" || arg == u"--output" || arg.startsWith(u"--output=")) {
      if (!takeValue(QStringLiteral("--output"))) return fail(QStringLiteral("%1 の後にファイル名がありません。").arg(arg));
      options.outputPath = value;
    } else if (arg.startsWith(u'-') && arg.size() > 1) {
      return fail(QStringLiteral("知らないオプション「%1」です。").arg(arg));
    } else {
      positional << arg;
    }
  }
  if (options.help || options.version) return options;
  if (positional.isEmpty()) return fail(QStringLiteral("check か ruby を指定してください。"));
  const QString command = positional.takeFirst();
  if (command == u"check")
    options.command = SetOptions::Check;
  else if (command == u"ruby")
    options.command = SetOptions::Ruby;
  else
    return fail(QStringLiteral("知らないコマンド「%1」です（check か ruby）。").arg(command));
  if (!gradeGiven) return fail(QStringLiteral("--grade で学年を指定してください。"));
  if (positional.isEmpty()) return fail(QStringLiteral("データファイルを指定してください。"));
  options.files = positional;
  if (options.command == SetOptions::Ruby) {
    if (options.files.size() > 1) return fail(QStringLiteral("ruby に渡せるデータファイルは一つです。"));
    if (options.outputPath.isEmpty()) return fail(QStringLiteral("ruby には -o で出力ファイルを指定してください。"));
  } else if (!options.outputPath.isEmpty()) {
    return fail(QStringLiteral("check は何も書きません（-o は ruby のオプションです）。"));
  }
  return options;
}

}  // namespace quillet
