#include "serve/ServeOptions.h"

#include "QuilletVersion.h"

namespace quillet {

QString serveUsage() {
  return QStringLiteral(
             "使い方: quillet-serve [--listen HOST:PORT] [--sets フォルダ] [--password-file ファイル]\n"
             "                      [--cert ファイル --key ファイル]\n"
             "        quillet-serve --add-password ファイル\n"
             "漢字の練習データのフォルダを、学校のネットワークのブラウザ（Chromebook, iPad, PC）に\n"
             "出します。ブラウザで問題集を開いて直し、保存し、PDF や画像の用紙にできます。\n"
             "\n"
             "オプション:\n"
             "  --listen HOST:PORT    待ち受けるアドレスとポート（既定 127.0.0.1:%1、\n"
             "                        このコンピューターからだけ）。ほかのアドレスでは\n"
             "                        --password-file が必要です\n"
             "  --sets フォルダ        出す問題集のフォルダ（既定 今のフォルダ）。消した問題集は\n"
             "                        その中の .quillet-trash に移り、元に戻せます\n"
             "  --password-file ファイル\n"
             "                        ログインのパスワード（--add-password で作ったファイル）\n"
             "  --cert ファイル --key ファイル\n"
             "                        HTTPS で待ち受ける（PEM の証明書と秘密鍵）\n"
             "  --add-password ファイル\n"
             "                        パスワードを尋ね（または標準入力から読み）、そのハッシュを\n"
             "                        ファイルに書いて終わる\n"
             "  -h, --help            この説明を表示して終わる\n"
             "  --version             版を表示して終わる\n"
             "\n"
             "例:\n"
             "  quillet-serve --sets /srv/kanji\n"
             "  quillet-serve --add-password /etc/quillet/password\n"
             "  quillet-serve --listen 0.0.0.0:%1 --sets /srv/kanji --password-file /etc/quillet/password\n")
      .arg(kDefaultServePort);
}

QString serveVersion() { return QStringLiteral("quillet-serve ") + QString::fromLatin1(kQuilletVersion); }

bool isLoopbackHost(const QString& host) {
  return host == QLatin1String("localhost") || host == QLatin1String("::1") || host == QLatin1String("[::1]") ||
         host.startsWith(QLatin1String("127."));
}

namespace {

bool parseListen(const QString& value, ServeOptions* options) {
  const int colon = value.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) return false;
  bool ok = false;
  const int port = value.mid(colon + 1).toInt(&ok);
  if (!ok || port < 0 || port > 65535) return false;  // 0: any free port, said at the start
  QString host = value.left(colon);
  if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
  options->host = host;
  options->port = port;
  return true;
}

}  // namespace

std::optional<ServeOptions> parseServeOptions(const QStringList& arguments, QString* error) {
  ServeOptions options;
  auto fail = [&](const QString& message) {
    *error = message;
    return std::nullopt;
  };
  for (int i = 0; i < arguments.size(); ++i) {
    QString arg = arguments[i];
    std::optional<QString> inlineValue;
    if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
      inlineValue = arg.section(QLatin1Char('='), 1);
      arg = arg.section(QLatin1Char('='), 0, 0);
    }
    if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
      options.help = true;
      continue;
    }
    if (arg == QLatin1String("--version")) {
      options.version = true;
      continue;
    }
    static const QStringList withValue = {QStringLiteral("--listen"), QStringLiteral("--sets"),
                                          QStringLiteral("--password-file"), QStringLiteral("--cert"),
                                          QStringLiteral("--key"), QStringLiteral("--add-password")};
    if (!withValue.contains(arg)) return fail(QStringLiteral("「%1」というオプションはありません。").arg(arg));
    if (!inlineValue && i + 1 >= arguments.size())
      return fail(QStringLiteral("オプション %1 には値が必要です。").arg(arg));
    const QString value = inlineValue ? *inlineValue : arguments[++i];
    if (arg == QLatin1String("--listen")) {
      if (!parseListen(value, &options))
        return fail(QStringLiteral("オプション --listen に「%1」は指定できません。指定できる値: HOST:PORT"
                                   "（例 0.0.0.0:%2）")
                        .arg(value)
                        .arg(kDefaultServePort));
    } else if (arg == QLatin1String("--sets")) {
      options.setsFolder = value;
    } else if (arg == QLatin1String("--password-file")) {
      options.passwordFile = value;
    } else if (arg == QLatin1String("--cert")) {
      options.certFile = value;
    } else if (arg == QLatin1String("--key")) {
      options.keyFile = value;
    } else {
      options.addPasswordFile = value;
    }
  }
  if (options.help || options.version || !options.addPasswordFile.isEmpty()) return options;
  if (options.certFile.isEmpty() != options.keyFile.isEmpty())
    return fail(QStringLiteral("--cert と --key は一緒に指定して下さい。"));
  if (!isLoopbackHost(options.host) && options.passwordFile.isEmpty())
    return fail(QStringLiteral("「%1」で待ち受けると、ほかのコンピューターからも問題集を読み書きできます。"
                               "--password-file でパスワードを指定して下さい（quillet-serve --add-password で作れます）。")
                    .arg(options.host));
  return options;
}

}  // namespace quillet
