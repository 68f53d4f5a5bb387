#include "app/sets/DrillDictionaries.h"

#include <memory>

namespace quillet {
namespace {

struct Loaded {
  Edict edict;
  std::unique_ptr<ReadingSources> readings;
  std::unique_ptr<DrillWordSource> words;
};

}  // namespace

const DrillWordSource* drillWords(QString* error) {
  static std::unique_ptr<Loaded> loaded;
  if (loaded) return loaded->words.get();
  auto next = std::make_unique<Loaded>();
  if (!next->edict.load(edictPath(), error)) return nullptr;
  next->readings = ReadingSources::open(error);
  if (!next->readings) return nullptr;
  next->words = std::make_unique<DrillWordSource>(next->edict, *next->readings);
  loaded = std::move(next);
  return loaded->words.get();
}

}  // namespace quillet
