/*
 * Throws BadExpectedAccess for the checked accessors of Expected, adding the stored reason to the
 * message only when the pointer passed in is not null.
 */
#include "platform/core/Expected.h"

namespace engine::detail {

void ThrowValueOfAReason(const std::string* reason) {
  throw BadExpectedAccess(reason ? "the value of an Expected was read where there is none: " + *reason
                                 : std::string("the value of an Expected was read where there is none"));
}

void ThrowReasonOfAValue() { throw BadExpectedAccess("the reason of an Expected was read where there is a value"); }

}  // namespace engine::detail
