// Message text colours: Recolor over the whole screen, keyed by the state.
#include "session/MessageColours.h"

#include "common/console/console.h"

namespace viewer {
namespace {

using namespace console::colours;

// Returns a reference into the index, so an assignment through it changes the message's stored
// state. CurrentMsg is not checked here: callers need a current message that the index holds.
MsgStateValue& StateOfCurrent(Session& session) {
  return session.index.MsgState[session.current.CurrentMsg];
}

std::uint8_t OnBlue(int fg) {
  return console::MakeAttr(fg, kMessageTextBackground);
}

}  // namespace

int MessageTextForeground(MsgStateValue state) {
  switch (state) {
    case MsgStateValue::Marked:
    case MsgStateValue::MarkedAndHit:
      return kBlack;
    case MsgStateValue::TaggedForMerge:
      return kLightRed;
    case MsgStateValue::Nothing:
    case MsgStateValue::SearchHit:
      break;
  }
  return kLightGrey;
}

void SetMessageTextColour(const Session& session) {
  const int msg = session.current.CurrentMsg;
  // With no valid current message, as in an empty index, the text colour falls back to plain
  // instead of reading outside MsgState.
  const MsgStateValue state = msg >= 1 && msg <= session.index.MessageCount
                                  ? session.index.MsgState[msg]
                                  : MsgStateValue::Nothing;
  console::SetColor(MessageTextForeground(state), kMessageTextBackground);
}

void DimMessageText(Session& session) {
  MsgStateValue& state = StateOfCurrent(session);
  if (state == MsgStateValue::Marked) return;
  if (state == MsgStateValue::TaggedForMerge) {
    console::Recolor(OnBlue(kLightRed), OnBlue(kLightGrey));
    state = MsgStateValue::Nothing;
    return;
  }
  // A MarkedAndHit message also gets here, but its black text does not match light grey on blue
  // and keeps its colour.
  console::Recolor(OnBlue(kLightGrey), console::MakeAttr(kDarkGrey, kBlack));
}

void RecolorMessageText(Session& session) {
  // Saved before any recolouring, so ScreenSaveA holds the text in its previous colours.
  console::SaveScreen(session.state.ScreenSaveA);
  switch (StateOfCurrent(session)) {
    case MsgStateValue::Marked:
    case MsgStateValue::MarkedAndHit:
      console::Recolor(OnBlue(kLightGrey), OnBlue(kBlack));
      break;
    case MsgStateValue::TaggedForMerge:
      console::Recolor(OnBlue(kLightGrey), OnBlue(kLightRed));
      console::Recolor(OnBlue(kBlack), OnBlue(kLightRed));
      break;
    case MsgStateValue::Nothing:
    case MsgStateValue::SearchHit:
      // The earlier state is not known here, so both other text colours are turned back; a search
      // hit has no colour of its own.
      console::Recolor(OnBlue(kBlack), OnBlue(kLightGrey));
      console::Recolor(OnBlue(kLightRed), OnBlue(kLightGrey));
      break;
  }
}

}  // namespace viewer
