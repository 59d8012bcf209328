#pragma once
// The experiments and drawings that several network types run step for step: the
// TN-S experiments that TN-C repeats and the breakers drawn open of every return.
#include <initializer_list>

#include "simcore/form.h"
#include "simcore/networks.h"

namespace simcore {

// The electrodes that TN-S and TN-C runs read (any value from 0.001 ohm on; the plot
// shows them from 0.5 to 100 ohm).
extern const RunInput kTnInputs[2];

// Upe = Ik x this, the voltage drop along the PE (or PEN) during a bolted fault.
constexpr double kPeResistance = 0.05474;

// Experiment 1 of TN-S and TN-C, a bolted phase C to enclosure fault at ЭП2 cleared
// by the breaker: one script, with what differs between the two types (given by
// name: TnBoltedFaultScene{.normalSeconds = 5, ...}).
struct TnBoltedFaultScene {
    int normalSeconds;            // how long the normal mode shows first
    bool neutralShowsTouch;       // U4 shows the touch voltage instead of Un
    bool flashEndsYellow;         // the poles flash black first and end yellow
    bool beepAtTrip;              // a beep when the breaker has tripped
    void (*faultLoop)(Surface&);  // the fault current's path
    void (*tripped)(Surface&);    // the scheme after the trip
};
void TnBoltedFault(WindowModel& f, const TnBoltedFaultScene& scene);
// The values of its fault mode (U4 the touch voltage or Un).
FaultValues TnBoltedFaultValues(RunValues& v, bool neutralShowsTouch);
// The values of the fault through a transition resistance (experiments 2 and 3).
FaultValues ResistiveFaultValues(RunValues& v);

// Experiment 2 of TN-S and TN-C: a fault through a transition resistance at ЭП2;
// nothing trips.
void ResistiveFault(WindowModel& f);
// Experiment 3 of TN-S and TN-C: the same fault, cleared by ЭП2's residual-current device.
void ResistiveFaultWithRcd(WindowModel& f);
// Experiment 4 of TN-S and TN-C: a person touches phase A of ЭП2.
void DirectTouch(WindowModel& f);

// The return's drawing in TN-S and TT: Q on four rows and Q2 drawn open.
void DrawQAndQ2Open(WindowModel& f);

// The breakers drawn open again: with the background pen the closed poles of Q on
// the input rows and of the branch columns, each list in the order given, then in
// black the open poles of Q and of the branch columns in the order `open`.
void RedrawBreakersOpen(WindowModel& f, std::initializer_list<int> inputRows,
                        std::initializer_list<std::initializer_list<int>> closed,
                        std::initializer_list<std::initializer_list<int>> open);

}  // namespace simcore
