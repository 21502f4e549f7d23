// The three screens shipped beside the programs: the title picture of the
// graphics mode, the backdrop of the start-up screens and the help screen.
#pragma once

#include "tools/images/ScreenImage.h"

namespace images {

// The program's name in big letters over a terminal sending mail down a phone
// line to a stack of letters; text rows 20-25 stay background for the texts
// the programs write there.
PixelPicture DrawTitlePicture();
// A framed backdrop whose middle is left plain: the start-up texts, the picker
// window and the notices of the programs are written there.
TextScreen DrawBackdrop();
// Every key of the message viewer with what it does, in two columns.
TextScreen DrawHelpScreen();

}  // namespace images
