#pragma once
// Occurrences of a repeat rule that the patterns cannot express, kept as its iCalendar text
// (an RRULE value). The data core knows no rule syntax: the iCalendar side installs the
// function that works them out, so that the model stays free of the parser.

#include <string>

#include "OleDateTime.h"

// The first occurrence on or after the calendar day of from of the series that starts at start
// and repeats by rule; an invalid time when there is none.
using KeptRuleNextFn = COleDateTime (*)(const std::string& rule, const COleDateTime& start, const COleDateTime& from);

void SetKeptRuleSource(KeptRuleNextFn next);

// Whether a function is installed; without one the record's own pattern stands in for the rule.
bool KeptRulesFollowed();

// The same through the installed function; an invalid time without one.
COleDateTime KeptRuleNext(const std::string& rule, const COleDateTime& start, const COleDateTime& from);
