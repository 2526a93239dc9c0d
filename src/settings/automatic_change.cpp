#include "settings/automatic_change.h"

namespace corvane {

template bool automatic_change<Random>(Form& form2, Random& random);

}  // namespace corvane
