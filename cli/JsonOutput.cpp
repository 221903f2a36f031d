#include "JsonOutput.h"

#include <string>

#include "DateArgs.h"

namespace Cli {

void PrintJson(std::ostream& out, const Json& j) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

Json JsonTime(const COleDateTime& t) {
    const std::string text = DateArgs::FormatDateTime(t);
    return text.empty() ? Json(nullptr) : Json(text);
}

}  // namespace Cli
