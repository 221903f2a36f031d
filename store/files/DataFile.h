#pragma once
// One data file of a list: how its last load went and whether it may be saved over. A file that
// exists but could not be read whole is never saved over before a copy of it is kept.

#include <cstddef>
#include <functional>
#include <string>

#include "LoadReport.h"

class CDataFile {
public:
    // The header test of a file format, over the first bytes of the file (fewer than the header
    // when the file is shorter).
    enum class Header { ours, cut, foreign };
    struct Format {
        size_t headerSize;
        Header (*check)(const char* data, size_t size);
    };
    // Reads the bytes of a whole file whose header is ours into the list; true when it read whole,
    // every byte part of a record.
    using Parse = std::function<bool(const char* data, size_t size)>;

    // Opens path without blocking, refuses anything but a regular file, checks the header before
    // reading the rest, and parses the file. A file that exists but was not read whole is, when
    // writeDamagedCopy, kept aside as "<name>.damaged" first; without a copy, SaveAllowed refuses
    // from then on. The user is told what happened (a missing file with the standard message).
    // True only when the whole file was read.
    bool Load(const std::string& path, bool writeDamagedCopy, const Format& format, const Parse& parse);

    // The path of a data file in the data folder, which is created only for a load that may
    // write (a damaged copy).
    static std::string PathOf(const char* name, bool writeDamagedCopy);

    const CLoadReport& LastLoad() const { return m_report; }
    bool CanSave() const { return m_canSave; }
    // For a save of path: false, with a message naming it, when the last load of that file
    // forbids saving over it.
    bool SaveAllowed(const std::string& path) const;

private:
    CLoadReport m_report;
    bool m_canSave = true;
};
