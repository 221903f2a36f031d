#include "TransferCommand.h"

namespace Cli {

std::string Counted(size_t n, const char* what) {
    return std::to_string(n) + ' ' + what + (n == 1 ? "" : "s");
}

std::string EventsAndTypes(const CTransferResult& result, const char* type) {
    return Counted(result.events, "event") + " and " + Counted(result.types, type);
}

bool RefuseToCopy(const CLoadReport& report, const char* what, std::ostream& err) {
    if (ReadWhole(report)) return false;
    err << "orlenta-cli: " << report.path
        << (report.outcome == CLoadReport::partial ? " is damaged" : " could not be read") << ", so no "
        << what << " is written\n";
    return true;
}

}  // namespace Cli
