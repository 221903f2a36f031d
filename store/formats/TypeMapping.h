#pragma once
// While a file's events are imported: which current event type stands for each type id of the
// file, found among the current types or added to them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "EventType.h"

class CEventTypeList;

class CTypeMapping {
public:
    // What an import appends to the name of a type it adds beside the current ones.
    static constexpr const char* kImportedSuffix = "*";

    // fileTypes: the types of the file being imported, which must outlive the mapping.
    CTypeMapping(CEventTypeList& current, const std::vector<CEventType>& fileTypes);

    // Whether current stands for fileType: equal in every attribute but the id and the name, and
    // named as fileType or as fileType's name with the suffix, which is what an earlier import of
    // the same type added. So importing a file twice adds its types once.
    static bool Matches(const CEventType& current, const CEventType& fileType);

    // Maps fileType's id to the first current type that matches it, or else adds fileType under
    // its name followed by suffix and maps to the new type. When the add is refused because a
    // type of that name exists (the list says so), the mapping goes to that type. The current id
    // the file's id now maps to; 0 when no type could be had.
    uint32_t Import(const CEventType& fileType, const std::string& suffix);

    // Imports every type of the file in file order, each added with kImportedSuffix unless one
    // matches.
    void ImportAll();

    // The current type id for an event of the file whose type id is fileId: the id fileId maps
    // to; else, when the file has a type of that id, that type imported under its own name;
    // else 0 (none).
    uint32_t ForEvent(uint32_t fileId);

    // The current id a file type id was mapped to.
    bool Find(uint32_t fileId, uint32_t& currentId) const;

    // How many types Import added to the current list.
    size_t Added() const { return m_added; }

private:
    CEventTypeList& m_current;
    const std::vector<CEventType>& m_fileTypes;
    // The file's types by id; the first of a repeated id counts.
    std::unordered_map<uint32_t, size_t> m_fileIndex;
    std::unordered_map<uint32_t, uint32_t> m_map;
    size_t m_added = 0;
};
