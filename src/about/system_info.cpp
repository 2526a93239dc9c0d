#include "about/system_info.h"

#include <algorithm>
#include <cstdint>

#include "about/product.h"

namespace corvane {

namespace {

constexpr std::size_t kValueBufferSize = 1024;
constexpr std::uint32_t kRegText = 1;    // REG_SZ
constexpr std::uint32_t kRegNumber = 4;  // REG_DWORD, least significant byte first
constexpr std::size_t kNumberBytes = 4;

// Where the shared tools record the tool: first its full path, then its folder.
constexpr std::string_view kPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kPathValue = "PATH";
constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::string_view kFolderValue = "MSINFO";
constexpr std::string_view kExecutableName = "MSINFO32.EXE";

constexpr std::string_view kUnavailable = "System Information Is Unavailable At This Time";

std::string number_text(const std::string& bytes) {
    std::uint32_t number = 0;
    const std::size_t count = std::min(bytes.size(), kNumberBytes);
    for (std::size_t i = 0; i < count; ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[number & 0xF]);
        number >>= 4;
    } while (number != 0);
    return "&h" + digits;
}

}  // namespace

bool registry_text(SystemServices& services, std::string_view sub_key, std::string_view value_name,
                   std::string& value_text) {
    return registry_value_text(services.read_registry(sub_key, value_name, kValueBufferSize),
                               value_text);
}

bool registry_value_text(RegistryValue value, std::string& value_text) {
    if (value.answer != RegistryValue::Answer::Read) {
        value_text.clear();
        return false;
    }
    std::string& data = value.data;
    if (data.size() > kValueBufferSize) data.resize(kValueBufferSize);
    // A text value normally arrives with its terminating NUL counted in its size.
    if (!data.empty() && data.back() == '\0') data.pop_back();
    if (value.type == kRegText)
        value_text = std::move(data);
    else if (value.type == kRegNumber)
        value_text = number_text(data);
    return true;
}

void start_system_information(SystemServices& services, Files& files) {
    std::string path;
    bool found = registry_text(services, kPathKey, kPathValue, path);
    if (!found) {
        std::string folder;
        if (registry_text(services, kFolderKey, kFolderValue, folder)) {
            path = files.path_in(folder, kExecutableName);
            found = !path.empty() && files.file_exists(path);
        }
    }
    // The path goes to the system exactly as registered: starting that one file, never a
    // command line, so a path with blanks cannot start some other program.
    if (found && services.start_program(path)) return;
    services.message_box(std::string(kUnavailable), std::string(kApplicationTitle));
}

}  // namespace corvane
