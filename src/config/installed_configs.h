#pragma once
// Where an installed program keeps its shipped configuration files, so that a name
// such as "psf1.cfg" is found without a path after the current directory and PATH.
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace config {

// The shipped configurations' directory of a program whose executable lies in
// `program_directory` (the installed layout: bin/ beside share/quillon/configs/);
// "" when the program directory is not known.
std::string installed_configuration_directory(std::string_view program_directory);

// The source tree's configurations for the program built in its build tree (the
// executable in the build directory), so that it finds them by name; else "".
std::string build_tree_configuration_directory(std::string_view program_directory);

// The directory list that the configuration file searches walk after the current
// directory: PATH, then the installed configurations, then for a build-tree program
// the source tree's.
std::string configuration_search_list(const platform::Dos& dos);

}  // namespace config
