// libFuzzer target: the event type file loader over arbitrary bytes. What it loads must hold no
// id twice, leave a counter that later adds can use, and save into a file that loads again whole
// into the same records.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_set>

#include "EventTypeList.h"
#include "FuzzSupport.h"

namespace {

using Fuzz::Check;
using Fuzz::Write;

std::string Stored(CEventTypeList& types) {
    CArchive ar;
    Check(types.Serialize(ar));
    return ar.TakeBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = Fuzz::DataFolder("types");
    const std::filesystem::path file = dir / CEventTypeList::kFileName;
    Write(file, reinterpret_cast<const char*>(data), size);
    // Writes nothing, so every input costs the same and the folder stays as it is.
    CEventTypeList types;
    types.LoadFile(false);

    const uint32_t next = types.Types().GetNextId(), limit = types.Types().GetIdLimit();
    Check(limit > CEventTypeList::kFirstId && limit <= CEventTypeList::kIdLimit);
    Check(next >= CEventTypeList::kFirstId && next <= limit);
    std::unordered_set<uint32_t> ids;
    {
        auto c = types.GetCursor();
        while (const CEventType* t = c.Next()) {
            Check(ids.insert(t->GetId()).second);
            Check(t->GetId() < CEventTypeList::kFirstId || t->GetId() >= CEventTypeList::kIdLimit || t->GetId() < next);
        }
    }

    // What was loaded, saved, loads again whole and the same.
    const std::string saved = Stored(types);
    Write(file, saved.data(), saved.size());
    CEventTypeList again;
    Check(again.LoadFile(false));
    Check(again.LastLoad().outcome == CLoadReport::whole);
    Check(again.GetCount() == types.GetCount());
    Check(Stored(again) == saved);
    return 0;
}
