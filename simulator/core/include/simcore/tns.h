#pragma once
// TN-S experiments and drawings that other network types repeat step for step
// (defined with the TN-S runs).
#include <initializer_list>

#include "simcore/form.h"

namespace simcore {

// Upe = Ik x this, the voltage drop along the PE (or PEN) during a bolted fault.
constexpr double kPeResistance = 0.05474;

// Experiment 1 of TN-S and TN-C, a bolted phase C to enclosure fault at ЭП2 cleared
// by the breaker: one script, with what differs between the two types.
struct TnBoltedFaultScene {
    int normalSeconds;            // how long the normal mode shows first
    bool neutralShowsTouch;       // U4 shows the touch voltage instead of Un
    bool flashEndsYellow;         // the poles flash black first and end yellow
    bool beepAtTrip;              // a beep when the breaker has tripped
    void (*faultLoop)(Surface&);  // the fault current's path
    void (*tripped)(Surface&);    // the scheme after the trip
};
void TnBoltedFault(WindowModel& f, const TnBoltedFaultScene& scene);

// Experiment 2: a fault through a transition resistance at ЭП2; nothing trips.
void ResistiveFault(WindowModel& f);
// Experiment 3: the same fault, cleared by ЭП2's residual-current device.
void ResistiveFaultWithRcd(WindowModel& f);
// Experiment 4: a person touches phase A of ЭП2.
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
