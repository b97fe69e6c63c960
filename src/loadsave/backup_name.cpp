#include "loadsave/backup_name.h"

#include "platform/dos.h"

namespace loadsave {

std::string backup_name(std::string_view output_name) {
    size_t component = output_name.find_last_of("/\\");
    component = component == std::string_view::npos ? 0 : component + 1;
    size_t dot = output_name.find('.', component);
    std::string name(output_name.substr(0, dot));
    name += ".bak";
    if (name.size() > platform::kMaxFileName) name.resize(platform::kMaxFileName);
    // "FONT.bak", or a long name without a dot cut back to itself: the backup would
    // be the file being saved, so it gets a name of its own.
    if (name == output_name) name += ".bak";
    return name;
}

}  // namespace loadsave
