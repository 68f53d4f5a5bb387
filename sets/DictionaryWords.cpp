#include "sets/DictionaryWords.h"

#include "data/WordBank.h"

namespace quillet {

std::unique_ptr<DictionaryWords> DictionaryWords::load(QString* error) {
  std::unique_ptr<DictionaryWords> loaded(new DictionaryWords);
  const QStringList denied = wordBankListFile(QStringLiteral("deny.txt"), error);
  if (!error->isEmpty()) return nullptr;
  if (!loaded->edict_.load(edictPath(), error)) return nullptr;
  loaded->readings_ = ReadingSources::open(error);
  if (!loaded->readings_) return nullptr;
  loaded->words_ = std::make_unique<DrillWordSource>(loaded->edict_, *loaded->readings_, denied);
  return loaded;
}

}  // namespace quillet
