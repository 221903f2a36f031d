#pragma once
// Access to the program's string table by id.

#include <string>

namespace Strings {
// The text of a string id; empty for an unknown id.
const std::string& Load(unsigned id);
// Text with "%1", "%2" replaced by the arguments.
std::string Format(unsigned id, const std::string& arg1, const std::string& arg2 = std::string());
}  // namespace Strings

// String ids used by the data core.
enum StringId : unsigned {
    IDS_PRODUCT = 128,
    IDS_CANNOT_ADD = 32820,
    IDS_TYPE_EXISTS = 32824,
    IDS_WARNING = 32825,
    IDS_DAILY_DESC = 32831,
    IDS_MONTHLY_DAY_DESC = 32832,
    IDS_MONTHLY_WEEKDAY_DESC = 32833,
    IDS_YEARLY_DATE_DESC = 32834,
    IDS_YEARLY_WEEKDAY_DESC = 32835,
    IDS_FIRST = 32836,
    IDS_SECOND = 32837,
    IDS_THIRD = 32838,
    IDS_FOURTH = 32839,
    IDS_LAST = 32841,
    IDS_WEEKLY_DESC = 32842,
    IDS_FILE_NOT_FOUND = 61700,
    IDS_FILE_ACCESS_DENIED = 61701,
    IDS_FILE_READ_ERROR = 61702,
    IDS_FILE_WRITE_ERROR = 61703,
    IDS_ARCHIVE_END_OF_FILE = 61704,
    IDS_ARCHIVE_BAD_FORMAT = 61705,
    IDS_SAVE_FAILED = 61706,
    IDS_FILE_DAMAGED = 61707,
    IDS_NOT_REGULAR_FILE = 61790,
    IDS_NOT_REGULAR_SAVE = 61791,
    IDS_FILE_PARTLY_READ = 61792,
    IDS_COPY_KEPT = 61793,
    IDS_COPY_FAILED = 61794,
    IDS_NOT_SAVED_OVER = 61795,
    IDS_LEFT_AS_IS = 61796,
    IDS_SAVE_REFUSED = 61797,
    IDS_INVALID_OLDER_FILE = 32929,
    IDS_INVALID_EXPORT_FILE = 61900,
    IDS_INVALID_BACKUP_FILE = 61902,
};
