#include "app/sets/LoadedWordBank.h"

#include <memory>

namespace quillet {

SchoolWordBank* loadedWordBank(QString* error) {
  static std::unique_ptr<SchoolWordBank> bank;
  if (bank) return bank.get();
  auto opened = std::make_unique<SchoolWordBank>();
  if (!opened->open(error)) return nullptr;
  bank = std::move(opened);
  return bank.get();
}

}  // namespace quillet
