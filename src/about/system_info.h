#pragma once

#include <string>
#include <string_view>

#include "port/window_layer.h"

namespace corvane {

// Reads one value of the system's registry as text. A text value comes without its
// terminating NUL; a 32-bit number comes as "&h" and its hex digits; a value of any other
// type leaves value_text as it was. Any failure gives an empty text and false.
bool registry_text(SystemServices& services, std::string_view sub_key, std::string_view value_name,
                   std::string& value_text);

// registry_text's reading of the value the system answered, whatever its status, type,
// size and termination: the same result and the same effect on value_text.
bool registry_value_text(RegistryValue value, std::string& value_text);

// Starts the system-information tool from where the shared tools registered it, or tells
// the user in the program's only message box that it is unavailable.
void start_system_information(SystemServices& services, Files& files);

}  // namespace corvane
