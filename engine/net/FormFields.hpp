#pragma once

// The fields of a web form, in the order they are sent, and their text as the body of an
// application/x-www-form-urlencoded POST.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using FormField = std::pair<std::string, std::string>;  // name, value
using FormFields = std::vector<FormField>;

// One name or value encoded: ASCII letters, digits and "*-._" stay, a space becomes '+', and
// every other byte becomes %XX, so UTF-8 text (Persian names) arrives byte for byte.
std::string encodeFormText(std::string_view text);

// "name=value&name=value", in the order given; empty for no fields.
std::string encodeForm(const FormFields& fields);

}  // namespace engine
