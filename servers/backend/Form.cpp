/*
 * Splits a form body into a map of decoded fields, which the typed readers then look up and check
 * on request. Readers go through field(), so a missing name throws BadForm rather than reading as
 * empty. Length limits apply to the decoded bytes, not to the longer encoded form.
 */
#include "servers/backend/Form.hpp"

#include <httplib.h>

#include <charconv>

namespace backend {

namespace {

std::string decoded(std::string_view part) {
    return httplib::detail::decode_url(std::string(part), true);
}

}  // namespace

// Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. "a=1&&b" gives
// a as "1" and b as an empty text; the empty pair is skipped. Names are compared decoded, so
// "a=1&%61=2" counts as a given twice.
Form Form::parse(std::string_view body) {
    Form form;
    while (!body.empty()) {
        std::size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        std::string name = decoded(pair.substr(0, equals));
        std::string value =
            equals == std::string_view::npos ? std::string{} : decoded(pair.substr(equals + 1));
        if (!form.fields_.emplace(std::move(name), std::move(value)).second)
            throw BadForm("a field is given twice");
    }
    return form;
}

const std::string& Form::field(const std::string& name) const {
    auto found = fields_.find(name);
    if (found == fields_.end()) throw BadForm("missing field: " + name);
    return found->second;
}

std::string Form::text(const std::string& name, std::size_t maxBytes) const {
    const std::string& value = field(name);
    if (value.size() > maxBytes) throw BadForm("field too long: " + name);
    if (value.find('\0') != std::string::npos) throw BadForm("field holds a NUL byte: " + name);
    return value;
}

std::string Form::id(std::size_t maxBytes) const {
    std::string value = text("id", maxBytes);
    if (value.empty()) throw BadForm("empty field: id");
    return value;
}

// from_chars accepts no leading space or plus sign and reports overflow, so 2147483648 is refused.
// Comparing stop with end refuses trailing characters, as in "12x".
std::int32_t Form::integer(const std::string& name) const {
    const std::string& value = field(name);
    std::int32_t number = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, number);
    if (value.empty() || error != std::errc{} || stop != end)
        throw BadForm("field is not an integer: " + name);
    return number;
}

// Even positions must hold an entry and odd ones a "#": "1#0#" passes, "11" fails at position 1
// and "1##" at position 2.
std::string Form::ownershipList(const std::string& name, std::size_t maxBytes) const {
    std::string value = text(name, maxBytes);
    bool valid = !value.empty() && value.front() != '#';
    for (std::size_t i = 0; valid && i < value.size(); ++i) {
        char c = value[i];
        bool entry = c == '0' || c == '1';
        // Entries are single characters and alternate with separators.
        valid = (i % 2 == 0) ? entry : c == '#';
    }
    if (!valid) throw BadForm("field is not an ownership list: " + name);
    return value;
}

}  // namespace backend
