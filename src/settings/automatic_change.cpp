/*
 * Compiles the automatic change for the render loop's Random generator.
 */
#include "settings/automatic_change.h"

namespace corvane {

template bool automatic_change<Random>(Settings& settings, Random& random);

}  // namespace corvane
