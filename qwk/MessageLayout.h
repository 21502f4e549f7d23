// A packet message laid out as the mail reader writes "CURRENT.MSG": the 7-line
// header the parse reads, then the text.
#pragma once

#include <string_view>

#include "common/capture/CapturedMessage.h"
#include "qwk/ControlDat.h"
#include "qwk/MessagesDat.h"
#include "qwk/PacketSections.h"

namespace qwk {

// The text is split at 0xE3 and shaped (TextShape.h); it is turned from UTF-8 into
// code page 437, header fields too, when form says so or its lines are UTF-8 with a
// multi-byte character among them. A poll's question becomes its subject and its
// first line, its answers the lines after.
capture::CapturedMessage LayOutMessage(PacketMessage message, const ControlInfo& control,
                                       TextForm form = {}, const Poll* poll = nullptr);

}  // namespace qwk
