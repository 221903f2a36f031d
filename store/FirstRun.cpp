#include "FirstRun.h"

#include "EventList.h"
#include "EventTypeList.h"

bool WriteFirstRunFiles() {
    // Local lists: the process's own would load the missing files and complain.
    CEventTypeList types;
    types.AddFirstRunTypes();
    CEventList events;
    const bool typesSaved = types.SaveFile();
    const bool eventsSaved = events.SaveFile();
    return typesSaved && eventsSaved;
}
