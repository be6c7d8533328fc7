// A pop-up with no behaviour of its own, for tests of what every pop-up of the play or title screen changes.
#pragma once

#include "core/instance.h"

namespace testing_support {

// Stands for any pop-up of the play or title screen: it only has to be in the pop-up category.
class TestPopup : public core::Instance {
 public:
  static constexpr core::TypeId kType = core::TypeId::RewardsPopup;
  TestPopup() : core::Instance(kType, core::kPopupParent) {}
};

}  // namespace testing_support
