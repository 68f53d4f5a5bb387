#include "cli/set/SetOptions.h"

#include "QuilletVersion.h"

#include "data/GradeTable.h"

namespace quillet {

QString setUsage() {
  return QStringLiteral(
      "使い方: quillet-set check --grade N データファイル...\n"
      "        quillet-set ruby --grade N -o 出力.dat データファイル\n"
      "        quillet-set make --grade N --kanji 漢字… [--reading K] [--writing K]\n"
      "                         [--okurigana K] [--seed S] [--from-dictionary] -o 出力.dat\n"
      "        quillet-set retest データファイル:3,7 [データファイル2:2 …] [--fresh] -o 出力.dat\n"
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
      "make は、選んだ漢字（--kanji 駅橋湖）をすべて使い、N 年までに\n"
      "習う漢字だけでできた 10 問の新しいデータを書きます。問題は\n"
      "学校の単語帳（data/wordbank）の短い文で、読み（傍線の言葉を読む）と\n"
      "書き取り（〔かな〕を漢字で書く）です。--reading K 問が読み、残り\n"
      "（--writing）が書き取りで（ふつうは半分ずつ）、そのうち --okurigana K 問は\n"
      "送りがなも書く問題になります。同じ言葉を二度問わず、書き取りで\n"
      "問う漢字をほかの問題に出さず、〔　〕の読みでほかの問題の答えを\n"
      "教えません。足りない分は同じ学年のほかの漢字の問題で補い、\n"
      "そう知らせます。同じ引数と --seed なら、いつも同じデータに\n"
      "なります。--seed がなければ新しく選び、その数を表示します。\n"
      "--from-dictionary を付けると、単語帳ではなく EDICT のよく使う言葉\n"
      "から選びます（読みは MeCab と KANJIDIC2 が辞書と同じに読むものだけ、\n"
      "単語帳の使わない語の一覧に当たる言葉は使いません）。このときは\n"
      "Debian のパッケージ edict も必要です。\n"
      "\n"
      "retest は、ファイル名の後に「:」で示した問題（問題と答えの組）を\n"
      "その順に並べ、同じファイルのほかの問題で 10 問にした再テストを\n"
      "書きます。題は一つ目のファイルの題に「（再テスト）」を付けたもの、\n"
      "文字コードは一つ目のファイルと同じです。番号のないファイルは、\n"
      "足りない問題を補うためだけに使います。--fresh を付けると、示した\n"
      "問題を、その漢字の単語帳の別の文（できれば別の言葉）に替えます。\n"
      "\n"
      "オプション:\n"
      "  --grade N             学年 1〜6\n"
      "  -o, --output PATH     ruby, make, retest の書き出すファイル（- は標準出力）。\n"
      "                        もうあるファイル、作業用ファイル quil.da1、\n"
      "                        読み込むファイルには書きません\n"
      "  --force               もうあるファイルを置き換える（リンクはリンク先\n"
      "                        ではなくリンクそのものを置き換える）\n"
      "  --kanji 漢字…         make: 使う漢字\n"
      "  --reading K           make: 読みの問題の数（0〜10、ふつうは 5）\n"
      "  --writing K           make: 書き取りの問題の数（0〜10）\n"
      "  --okurigana K         make: 書き取りのうち送りがなの問題の数（ふつうは 0）\n"
      "  --seed S              make: 問題を選ぶ乱数の種\n"
      "  --from-dictionary     make: 単語帳ではなく EDICT の言葉から作る\n"
      "  --fresh               retest: 示した問題を単語帳の新しい問題にする\n"
      "  -h, --help            この説明を表示して終わる\n"
      "  --version             版を表示して終わる\n"
      "\n"
      "例:\n"
      "  quillet-set check --grade 2 *.dat\n"
      "\n"
      "  quillet-set ruby --grade 2 -o 2年用.dat テスト.dat\n"
      "\n"
      "  quillet-set make --grade 3 --kanji 駅橋湖旅 -o 駅.dat\n"
      "\n"
      "  quillet-set retest テスト5.dat:3,7 テスト6.dat:2 -o 再テスト.dat\n"
      "\n"
      "漢字の読みは KANJIDIC2 と、単語の読みは IPA 辞書によります。\n"
      "make --from-dictionary の言葉は EDICT によります。\n"
      "KANJIDIC2 と EDICT は Electronic Dictionary Research and\n"
      "Development Group の著作物で、CC BY-SA 3.0 で使っています。\n");
}

QString setVersion() { return QStringLiteral("quillet-set ") + QString::fromLatin1(kQuilletVersion); }

std::optional<SetOptions> parseSetOptions(const QStringList& arguments, QString* error) {
  SetOptions options;
  auto fail = [&](const QString& message) {
    *error = message;
    return std::nullopt;
  };
  QStringList positional;
  bool gradeGiven = false;
  std::optional<int> reading;
  std::optional<int> writing;
  std::optional<int> okurigana;
  auto itemCount = [&](const QString& name, const QString& value, std::optional<int>* count) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 0 || n > 10) {
      *error = QStringLiteral("%1 の数「%2」は 0〜10 ではありません。").arg(name, value);
      return false;
    }
    *count = n;
    return true;
  };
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
    } else if (arg == u"--force") {
      options.force = true;
    } else if (arg == u"--kanji" || arg.startsWith(u"--kanji=")) {
      if (!takeValue(QStringLiteral("--kanji"))) return fail(QStringLiteral("--kanji の後に漢字がありません。"));
      options.kanji = value;
    } else if (arg == u"--reading" || arg.startsWith(u"--reading=")) {
      if (!takeValue(QStringLiteral("--reading"))) return fail(QStringLiteral("--reading の後に数がありません。"));
      if (!itemCount(QStringLiteral("--reading"), value, &reading)) return std::nullopt;
    } else if (arg == u"--writing" || arg.startsWith(u"--writing=")) {
      if (!takeValue(QStringLiteral("--writing"))) return fail(QStringLiteral("--writing の後に数がありません。"));
      if (!itemCount(QStringLiteral("--writing"), value, &writing)) return std::nullopt;
    } else if (arg == u"--okurigana" || arg.startsWith(u"--okurigana=")) {
      if (!takeValue(QStringLiteral("--okurigana"))) return fail(QStringLiteral("--okurigana の後に数がありません。"));
      if (!itemCount(QStringLiteral("--okurigana"), value, &okurigana)) return std::nullopt;
    } else if (arg == u"--from-dictionary") {
      options.fromDictionary = true;
    } else if (arg == u"--fresh") {
      options.fresh = true;
    } else if (arg == u"--seed" || arg.startsWith(u"--seed=")) {
      if (!takeValue(QStringLiteral("--seed"))) return fail(QStringLiteral("--seed の後に数がありません。"));
      bool ok = false;
      options.seed = value.toULongLong(&ok);
      if (!ok) return fail(QStringLiteral("--seed の「%1」は 0 以上の整数ではありません。").arg(value));
    } else if (arg.startsWith(u'-') && arg.size() > 1) {
      return fail(QStringLiteral("知らないオプション「%1」です。").arg(arg));
    } else {
      positional << arg;
    }
  }
  if (options.help || options.version) return options;
  if (positional.isEmpty()) return fail(QStringLiteral("check, ruby, make, retest のどれかを指定してください。"));
  const QString command = positional.takeFirst();
  if (command == u"check")
    options.command = SetOptions::Check;
  else if (command == u"ruby")
    options.command = SetOptions::Ruby;
  else if (command == u"make")
    options.command = SetOptions::Make;
  else if (command == u"retest")
    options.command = SetOptions::Retest;
  else
    return fail(QStringLiteral("知らないコマンド「%1」です（check, ruby, make, retest）。").arg(command));
  const bool makes = options.command == SetOptions::Make;
  if (!makes && (!options.kanji.isEmpty() || reading || writing || options.seed))
    return fail(QStringLiteral("--kanji, --reading, --writing, --seed は make のオプションです。"));
  if (!makes && (okurigana || options.fromDictionary))
    return fail(QStringLiteral("--okurigana, --from-dictionary は make のオプションです。"));
  if (options.fresh && options.command != SetOptions::Retest)
    return fail(QStringLiteral("--fresh は retest のオプションです。"));
  if (options.command == SetOptions::Retest) {
    if (gradeGiven) return fail(QStringLiteral("retest に学年は要りません（--grade は使えません）。"));
  } else if (!gradeGiven) {
    return fail(QStringLiteral("--grade で学年を指定してください。"));
  }
  if (options.command != SetOptions::Check && options.outputPath.isEmpty())
    return fail(QStringLiteral("%1 には -o で出力ファイルを指定してください。").arg(command));
  if (options.command == SetOptions::Check && (!options.outputPath.isEmpty() || options.force))
    return fail(QStringLiteral("check は何も書きません（-o と --force は ruby, make, retest のオプションです）。"));
  options.files = positional;
  if (makes) {
    if (!options.files.isEmpty()) return fail(QStringLiteral("make はデータファイルを読みません（「%1」）。").arg(options.files.front()));
    if (options.kanji.isEmpty()) return fail(QStringLiteral("make には --kanji で使う漢字を指定してください。"));
    if (reading && writing && *reading + *writing != 10)
      return fail(QStringLiteral("--reading と --writing を合わせて 10 問にしてください。"));
    options.readingItems = reading ? *reading : writing ? 10 - *writing : 5;
    if (okurigana && options.fromDictionary)
      return fail(QStringLiteral("--okurigana は単語帳から作るときのオプションです（--from-dictionary とは使えません）。"));
    if (okurigana && *okurigana > 10 - options.readingItems)
      return fail(QStringLiteral("--okurigana の数「%1」が書き取りの問題の数 %2 より多くなっています。")
                      .arg(*okurigana).arg(10 - options.readingItems));
    options.okuriganaItems = okurigana.value_or(0);
    return options;
  }
  if (options.files.isEmpty()) return fail(QStringLiteral("データファイルを指定してください。"));
  if (options.command == SetOptions::Ruby && options.files.size() > 1)
    return fail(QStringLiteral("ruby に渡せるデータファイルは一つです。"));
  return options;
}

}  // namespace quillet
