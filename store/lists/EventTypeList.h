#pragma once
// The user's event types, in the order of the type menu, with names unique on add. Events look
// their types up here by id or name.

#include <cstdint>
#include <string>

#include "DataFile.h"
#include "EventType.h"
#include "LoadReport.h"
#include "QvEvent.h"
#include "ThreadSafeList.h"

class CEventTypeList : public IEventTypeSource {
public:
    using List = CThreadSafeList<CEventType>;
    using Cursor = List::Cursor;

    static constexpr uint32_t kFirstId = 1;
    static constexpr uint32_t kIdLimit = 0xFFFFFFFFu;
    // The type file in the data folder.
    static constexpr const char* kFileName = "Type.qvt";

    CEventTypeList();  // empty; LoadFile fills it

    void Lock() const { m_types.Lock(); }
    void Unlock() const { m_types.Unlock(); }

    // Refuses a name a stored type has already (exact comparison) with a message. Otherwise
    // assigns the next id, written into type too. The stored copy, or nullptr when refused.
    CEventType* Add(CEventType& type);
    // A copy of the first type named exactly name.
    bool FindByName(const std::string& name, CEventType& out) const;
    // The first stored type equal to type in all but the id; valid only while the lock is held.
    CEventType* FindEqual(const CEventType& type);

    bool Lookup(uint32_t id, CEventType& out) const { return m_types.Lookup(id, out); }
    CEventType* Find(uint32_t id) { return m_types.Find(id); }
    // Not checked against the other names.
    bool Modify(uint32_t id, const CEventType& type) { return m_types.Modify(id, type); }
    bool Remove(uint32_t id) { return m_types.Remove(id); }
    void RemoveAll() { m_types.RemoveAll(); }
    CEventType GetAt(int index) const { return m_types.GetAt(index); }
    size_t GetCount() const { return m_types.GetCount(); }
    Cursor GetCursor() { return m_types.GetCursor(); }
    List& Types() { return m_types; }
    const List& Types() const { return m_types; }

    // The list format, for the backup and export files, which embed the type file unchanged. The
    // types read take their built-in presets: the files hold the records alone.
    bool Serialize(CArchive& ar);

    // Writes the type file, then the types' presets into the side store beside the events file
    // (made only when some type's preset is not its built-in one); failures are reported and
    // leave the old file whole.
    // Refused, with a message, after a load that could not read the file whole and kept no copy
    // of it.
    bool SaveFile();
    // Reads the type file, as CEventList::LoadFile reads the events file: a missing file is
    // reported; one that exists but cannot be read whole is reported and, with
    // writeDamagedCopy, kept aside as "Type.qvt.damaged" before any save. True only when the
    // whole file was read. The types then take their presets from the side store, or their
    // built-in ones.
    bool LoadFile(bool writeDamagedCopy = true);
    const CLoadReport& LastLoad() const { return m_file.LastLoad(); }
    // False after a partial or refused load whose copy could not be kept or was not written.
    bool CanSaveFile() const { return m_file.CanSave(); }

    // The ten types a fresh installation starts with (Alarm, Birthday, ... Internet), icons 0 to 9,
    // with their built-in presets. Names in use already are skipped. The caller saves the file.
    void AddFirstRunTypes();
    // The preset a type of this name has while the side store says nothing else: a yearly
    // repeat, all day, for "Birthday" (a first-run type, in the older program's files too); none
    // for the others. Only a preset that differs is stored.
    static CTypePreset BuiltInPreset(const std::string& name);

    // IEventTypeSource: lookups under the list's lock.
    bool LookupType(uint32_t id, CEventType& out) override { return Lookup(id, out); }
    bool FindTypeByName(const std::string& name, CEventType& out) override { return FindByName(name, out); }

private:
    List m_types;
    CDataFile m_file;
};

// The process's event type list, created (and loaded from the type file, keeping a damaged copy
// as KeepDamagedCopies says) on first call.
CEventTypeList& GetEventTypeList();
// Deletes the process's event type list (exit sequence, without a save).
void DeleteEventTypeList();

// Makes the process's event type list the source events take their types from. GetEventList and
// GetEventTypeList install it when they create their list; the program's mains may call it first
// so that events made before either list exists find their types too.
void InstallEventTypeSource();
