#include "app/mainwindow/OptionsStore.h"

#include "app/mainwindow/PracticeOptionsMenu.h"

#include <QDir>

namespace quillet {

bool OptionsStore::hasConfigFolder() {
  return !qEnvironmentVariableIsEmpty("HOME") || !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME");
}

bool OptionsStore::value(const QString& key) const {
  if (!hasConfigFolder()) return false;
  return practiceOptionsStore().value(key, false).toBool();
}

QString OptionsStore::store(const QString& key, bool on) {
  QString problem;
  if (!hasConfigFolder()) {
    problem = QStringLiteral("ホームフォルダ（環境変数 HOME）が決まっていないため、オプションの設定を"
                             "保存できません。このプログラムを終わるまでは、いまの設定のまま使えます。");
  } else {
    QSettings settings = practiceOptionsStore();
    settings.setValue(key, on);
    settings.sync();
    if (settings.status() != QSettings::NoError)
      problem = QStringLiteral("設定ファイル「%1」に書き込めないため、オプションの設定を保存できません。"
                               "このプログラムを終わるまでは、いまの設定のまま使えます。")
                    .arg(QDir::toNativeSeparators(settings.fileName()));
  }
  if (problem.isEmpty() || toldOnce_) return {};
  toldOnce_ = true;
  return problem;
}

}  // namespace quillet
