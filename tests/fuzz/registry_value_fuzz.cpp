// Feeds arbitrary registry answers to the information screen's value reader. An input is
// one byte of answer (0 is read, 1 missing, 2 too large, anything else failed), four bytes of type
// (least significant first), then the value's bytes, as many as the system says it wrote. Whatever
// they are, the reader gives false and an empty text on failure, a text value without its one
// terminating NUL, a number as "&h" and its hex digits, and leaves the text alone for any other
// type.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "about/system_info.h"

namespace {

constexpr std::size_t kHeaderBytes = 5;
constexpr std::size_t kBufferSize = 1024;
constexpr std::uint32_t kRegText = 1;
constexpr std::uint32_t kRegNumber = 4;
constexpr std::size_t kNumberBytes = 4;
const std::string kPrevious = "previous";

corvane::RegistryValue answer_of(std::string_view input) {
    corvane::RegistryValue value;
    using Answer = corvane::RegistryValue::Answer;
    constexpr Answer kAnswers[] = {Answer::Read, Answer::Missing, Answer::TooLarge};
    const auto answer = static_cast<unsigned char>(input[0]);
    value.answer = answer < std::size(kAnswers) ? kAnswers[answer] : Answer::Failed;
    for (std::size_t i = 0; i < 4; ++i)
        value.type |= static_cast<std::uint32_t>(static_cast<unsigned char>(input[1 + i]))
                      << (8 * i);
    value.data = std::string(input.substr(kHeaderBytes));
    return value;
}

// What the value holds once cut to the buffer and rid of its terminating NUL.
std::string_view held(std::string_view data) {
    data = data.substr(0, kBufferSize);
    if (!data.empty() && data.back() == '\0') data.remove_suffix(1);
    return data;
}

std::uint32_t number_in(std::string_view bytes) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < std::min(bytes.size(), kNumberBytes); ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return number;
}

bool is_number_text(const std::string& text, std::uint32_t number) {
    if (text.size() < 3 || text.size() > 10 || text.compare(0, 2, "&h") != 0) return false;
    const std::string digits = text.substr(2);
    if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) return false;
    if (digits.size() > 1 && digits.front() == '0') return false;
    return std::stoul(digits, nullptr, 16) == number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) return -1;  // not an answer: keep it out of the corpus
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const corvane::RegistryValue answer = answer_of(input);

    std::string text = kPrevious;
    const bool read = corvane::registry_value_text(answer, text);
    bool as_it_should = false;
    if (answer.answer != corvane::RegistryValue::Answer::Read)
        as_it_should = !read && text.empty();
    else if (answer.type == kRegText)
        as_it_should = read && text == held(answer.data);
    else if (answer.type == kRegNumber)
        as_it_should = read && is_number_text(text, number_in(held(answer.data)));
    else
        as_it_should = read && text == kPrevious;
    if (!as_it_should) std::abort();
    return 0;
}
