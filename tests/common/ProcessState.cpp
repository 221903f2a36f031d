/*
 * Puts state shared by the whole process back between uses, and keeps a list of functions that
 * free GUI state, filled by FreeAtEnd and run by FreeGuiState.
 */
#include "ProcessState.h"

#include <algorithm>
#include <vector>

#include "AppSettings.h"
#include "Clock.h"
#include "EventList.h"
#include "EventTypeList.h"
#include "MessageBoxes.h"
#include "Translations.h"
#include "TypeIcons.h"

namespace {

std::vector<void (*)()>& Frees() {
    // Made on the first call, so registering works even during static initialisation.
    static std::vector<void (*)()> frees;
    return frees;
}

}  // namespace

namespace ProcessState {

void Reset() {
    DeleteEventList();
    DeleteEventTypeList();
    DeleteAppSettings();
    InstallEventTypeSource();
    MessageBoxes::SetAnswerer(nullptr);
    Clock::SetSource(nullptr);
    Translations::Remove();
}

void FreeAtEnd(void (*free)()) {
    std::vector<void (*)()>& frees = Frees();
    // A function registered twice is still called once per FreeGuiState.
    if (std::find(frees.begin(), frees.end(), free) == frees.end()) frees.push_back(free);
}

void FreeGuiState() {
    for (void (*free)() : Frees()) free();
    DestroyTypeIcons();
}

}  // namespace ProcessState
