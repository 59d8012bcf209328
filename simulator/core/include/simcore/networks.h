#pragma once
// The network types of the window, one row each: what the network choice offers and
// what the window makes of the choice. Each row is defined in its type's own file
// (tns.cpp, tnc.cpp, tt.cpp, it.cpp) next to the set-up and the experiment scripts it
// names; NetworkTypes() lists them in the order of the network list.
#include <span>

#include "simcore/form.h"

namespace simcore {

// Where a control lies, in client pixels.
struct ControlPlace {
    int left, top, width, height;
};

// An input that the runs of a network type read: its symbol and unit, the run value
// it goes into, and the range a run takes it in (the range of the plot where the run
// takes any value above a least one).
struct RunInput {
    const char* symbol;
    const char* unit;
    double RunValues::*value;
    double least, most;
};

struct NetworkType {
    // Its item in the network list, the code that chooses it (NetworkTypeCode) and
    // the scheme's title.
    const char* item;
    // Its experiment list: name, place and initial text (its items are the texts of
    // `experiments`); its Ok button: name and place (the caption is "Ok").
    const char* listName;
    ControlPlace listPlace;
    const char* listText;
    const char* okName;
    ControlPlace okPlace;
    // The base scheme drawn when the type is confirmed, after the confirmation erase.
    void (*setUp)(WindowModel&);
    // The first part of the Ok button's handler (OkTNSClick, ...): the preparation of
    // every run of the type, which disables the button where the type's inputs are
    // read (before or after them). WindowModel::RunExperimentOf goes on with the
    // chosen experiment.
    void (*prepare)(WindowModel&);
    // The experiment list, in order; entry n runs for the experiment number n.
    std::span<const Experiment> experiments;
    // The inputs its runs read.
    std::span<const RunInput> inputs;
    // The measurement journal keeps the cable length of a run instead of Rn (IT: the
    // runs read Lka, not Rn).
    bool journalsCableLength = false;
};

// The rows of the four types, defined in their files.
extern const NetworkType kTnsNetwork;
extern const NetworkType kTncNetwork;
extern const NetworkType kTtNetwork;
extern const NetworkType kItNetwork;

// Every network type in the order of the network list.
std::span<const NetworkType* const> NetworkTypes();

// The type whose item the code is, or nullptr.
const NetworkType* FindNetworkType(std::string_view code);

}  // namespace simcore
