// A packet message laid out as the mail reader writes "CURRENT.MSG": the 7-line
// header the parse reads, then the text.
#pragma once

#include <string_view>

#include "common/capture/CapturedMessage.h"
#include "qwk/ControlDat.h"
#include "qwk/MessagesDat.h"

namespace qwk {

capture::CapturedMessage LayOutMessage(const PacketMessage& message, const ControlInfo& control);

}  // namespace qwk
