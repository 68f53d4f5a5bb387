#include "serve/PasswordFile.h"

#include "data/AtomicFile.h"
#include "data/FileNameBytes.h"

#include <sodium.h>

#include <sys/stat.h>

namespace quillet {

bool writePasswordFile(const QString& path, const QByteArray& password, QString* error) {
  if (sodium_init() < 0) {
    *error = QStringLiteral("暗号ライブラリを初期化できません。");
    return false;
  }
  if (password.isEmpty()) {
    *error = QStringLiteral("パスワードが空です。「%1」には何も書き込んでいません。").arg(displayFileName(path));
    return false;
  }
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    *error = QStringLiteral("パスワードのハッシュを作れません（メモリ不足）。");
    return false;
  }
  if (!writeFileAtomically(path, QByteArray(hash) + '\n', error)) return false;
  ::chmod(encodeFileName(path).constData(), 0600);
  return true;
}

bool readPasswordFile(const QString& path, QByteArray* hash, QString* error) {
  QByteArray bytes;
  if (!readSmallFile(path, 4096, &bytes, error)) return false;
  *hash = bytes.trimmed();
  if (!hash->startsWith("$argon2") || hash->size() >= crypto_pwhash_STRBYTES) {
    *error = QStringLiteral("「%1」はパスワードファイルではありません（quillet-serve --add-password で作って下さい）。")
                 .arg(displayFileName(path));
    return false;
  }
  return true;
}

bool passwordMatches(const QByteArray& hash, const QByteArray& password) {
  if (sodium_init() < 0) return false;
  return crypto_pwhash_str_verify(hash.constData(), password.constData(), quint64(password.size())) == 0;
}

}  // namespace quillet
