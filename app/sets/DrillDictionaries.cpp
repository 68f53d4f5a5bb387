#include "app/sets/DrillDictionaries.h"

#include "sets/DictionaryWords.h"

#include <memory>

namespace quillet {

const DrillWordSource* drillWords(QString* error) {
  static std::unique_ptr<DictionaryWords> loaded;
  if (!loaded) loaded = DictionaryWords::load(error);
  return loaded ? &loaded->words() : nullptr;
}

}  // namespace quillet
