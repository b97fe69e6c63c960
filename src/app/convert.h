#pragma once
// `quillon convert`: each input loaded with one configuration and saved with another,
// with no front end. Messages go to standard error; nothing waits for a key.
#include <cstdio>

#include "frontends/common/options.h"
#include "platform/machine.h"

namespace app {

inline constexpr int kConversionFailedStatus = 1;  // some input was not converted
inline constexpr int kConversionUsageStatus = 2;   // --set names no variable of the configurations
inline constexpr int kConversionTimedOutStatus = 4;  // --timeout ended a conversion

// Converts every input of the options on the prepared machine (environment, heap
// budget). 0 when every input was converted; kConversionUsageStatus when a --set
// names a variable neither configuration knows; kConversionTimedOutStatus when the time
// limit (--timeout, for each input) ended one; kConversionFailedStatus otherwise.
// Writes only each output and its backup, as a save does.
int run_convert(platform::Machine& pc, const frontends::ConvertOptions& options, std::FILE* errors);

}  // namespace app
