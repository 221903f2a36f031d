#pragma once
// A data folder that holds neither data file is a new calendar: it starts empty, with a first set
// of event types, and both files are written before anything loads them.

// True when the data folder holds neither the events file nor the type file.
bool IsFirstRun();
// Writes an empty events file and a type file of the first types; false when a save failed.
// Call before the first request for the event list or the type list.
bool WriteFirstRunFiles();
