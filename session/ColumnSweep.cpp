// The menus' column sweep, written straight into the cells so the colour in force stays.
#include "session/ColumnSweep.h"

#include <cstdint>
#include <string>

#include "common/console/console.h"
#include "session/ViewerRows.h"

namespace viewer {

using namespace console::colours;

void ColumnSweep(int col, bool marked) {
  const std::uint8_t arrow = console::MakeAttr(kYellow, marked ? kBlue : kBlack);
  const std::uint8_t behind =
      marked ? console::MakeAttr(kBlack, kBlue) : console::MakeAttr(kDarkGrey, kBlack);
  for (int row = kLastTextRow; row >= kFirstTextRow; --row) {
    const std::string under{static_cast<char>(console::ScreenChar(row, col)),
                            static_cast<char>(console::ScreenChar(row, col + 1))};
    console::WriteText("/\\", row, col, arrow);
    console::WaitTicks(1);
    console::WriteText(under, row, col, behind);
  }
}

}  // namespace viewer
