#pragma once
// Message boxes that show nothing and answer No, so that a benchmark never
// waits for a click.

#include "app/ui/UserMessages.h"

namespace quillet::bench {

class SilentMessages : public UserMessages {
 public:
  void tell(QWidget*, const QString&, MessageIcon, const QString&, const QString&) override {}
  bool ask(QWidget*, const QString&, const QString&, MessageIcon) override { return false; }
};

}  // namespace quillet::bench
