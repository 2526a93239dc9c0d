/*
 * Resolves a named file to the user's copy when one exists, else the program folder's. Reads
 * follow that order, while write tries the program folder first until a user copy exists.
 */
#include "port/program_file.h"

namespace corvane {

std::string ProgramFile::in_program_folder() const {
    return files_.path(Place::ProgramFolder, name_);
}

std::string ProgramFile::in_user_folder() const {
    return files_.path(Place::UserData, name_);
}

bool ProgramFile::exists() {
    return files_.file_exists(in_user_folder()) || files_.file_exists(in_program_folder());
}

std::optional<std::string> ProgramFile::read(std::size_t max_bytes) {
    const std::string user_copy = in_user_folder();
    if (files_.file_exists(user_copy)) return files_.read_file(user_copy, max_bytes);
    const std::string shared_copy = in_program_folder();
    if (files_.file_exists(shared_copy)) return files_.read_file(shared_copy, max_bytes);
    return std::nullopt;
}

std::string ProgramFile::path_for_reading() const {
    std::string user_copy = in_user_folder();
    if (files_.file_exists(user_copy)) return user_copy;
    return in_program_folder();
}

void ProgramFile::write(std::string_view bytes) {
    const std::string user_copy = in_user_folder();
    // Without a user copy, a successful write to the program folder ends here; a failed one, as in
    // a folder that cannot be written, falls to the user folder, whose copy every later read and
    // write then uses.
    if (!files_.file_exists(user_copy) && files_.write_file(in_program_folder(), bytes)) return;
    files_.write_file(user_copy, bytes);
}

}  // namespace corvane
