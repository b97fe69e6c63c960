#include "config/installed_configs.h"

// The build gives the way from the installed bin/ to the configurations; an absolute
// directory is used as it stands.
#ifndef QUILLON_CONFIGS_FROM_BIN
#define QUILLON_CONFIGS_FROM_BIN "../share/quillon/configs"
#endif

namespace config {

std::string installed_configuration_directory(std::string_view program_directory) {
    const std::string_view relative = QUILLON_CONFIGS_FROM_BIN;
    if (!relative.empty() && relative.front() == '/') return std::string(relative);
    if (program_directory.empty()) return "";
    std::string directory(program_directory);
    if (directory.back() != '/') directory += '/';
    return directory + std::string(relative);
}

std::string configuration_search_list(const platform::Dos& dos) {
    std::string list = platform::environment_variable(dos, "PATH");
    const std::string installed = installed_configuration_directory(dos.program_directory);
    if (installed.empty()) return list;
    // An empty PATH entry would be skipped anyway; no separator is needed before the
    // first directory.
    return list.empty() ? installed : list + ":" + installed;
}

}  // namespace config
