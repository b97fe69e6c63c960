#pragma once
#include <string>
#include <string_view>

namespace loadsave {

// The name an existing output file is kept under: the name cut at the first "." of
// its last path component (all of it when there is none) and ".bak", cut to 79
// characters. Cutting within the last component keeps "../FONT.DAT" beside itself
// as "../FONT.bak" instead of a hidden ".bak" in the current directory. A name that
// would be the output name itself ("FONT.bak") gets ".bak" added instead, so that
// the backup is never the file it keeps.
std::string backup_name(std::string_view output_name);

}  // namespace loadsave
