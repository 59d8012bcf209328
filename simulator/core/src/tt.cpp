// TT experiments.
#include "simcore/form.h"

namespace simcore {

void TProgr1::OkTTClick() {}

}  // namespace simcore
