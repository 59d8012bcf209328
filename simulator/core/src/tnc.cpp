// TN-C experiments.
#include "simcore/form.h"

namespace simcore {

void TProgr1::OkTNCClick() {}

}  // namespace simcore
