// IT experiments.
#include "simcore/form.h"

namespace simcore {

void TProgr1::OkITClick() {}

}  // namespace simcore
